// The checklist of the visit shown (tab "Checklist": pages of three groups, the Results menu),
// the group editor of the set-up tab, and what switching tabs changes.
#include "fire/finspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "fire/firechecklist.h"
#include "fire/notes.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/formboxtext.h"
#include "records/formwidgets.h"
#include "records/textbox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

const char *const kSelect = "<select>";
const char *const kNewGroup = "<type new group to add here>";

// The add controls: there while fewer than the most groups are kept; an add waits for its Save
// or Abort before another.
void showAddControls(FInspections &w) {
    // The count already includes a group added but not yet saved, so adding the last possible
    // group hides these controls at once.
    const bool room = gFireGroupCount < fire::kMaxGroups;
    w.iAddGroup->setVisible(room);
    w.Text4->setVisible(room);
    w.Text4->setEnabled(!w.groupsAdded);
}

// Where the three groups of a page stand: list top, notes top (twips).
constexpr int kListTop[] = {645, 2595, 4500};
// Each notes caption sits 270 twips above its box, which brings it level with the top of the list
// or close to it: 915 - 270 = 645 for the first group, 2840 - 270 = 2570 beside a list at 2595.
constexpr int kNotesTop[] = {915, 2840, 4755};

} // namespace

// ---- Building -----------------------------------------------------------------------------------

void FInspections::buildChecklistTab(QWidget *tab) {
    // Slot 0 of ListView2 belongs to the group editor, so the visit's groups use slots from 1 up,
    // the same numbers as in gFireGroupName and gFireChecklist. Lists and notes for the full
    // kMaxGroups are made once and hidden; showChecklistPage later moves the ones it needs into
    // place.
    for (int g = 1; g <= fire::kMaxGroups; ++g) {
        QTreeWidget *list = records::formListView(tab, arrayBoxName(QStringLiteral("ListView2"), g),
                                                  225, 645, 5300, 1850);
        setupListColumns(list, {{tr(" Inspection Item "), 4000}, {tr(" Insp. Result "), 1200}});
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        list->setVisible(false);
        // A context menu request carries a position but no button, so the handler is given the
        // right button it checks for. The group number is captured by value because the loop
        // variable is gone when the signal arrives.
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, g] { ListView2_MouseDown(g, Qt::RightButton); });
        ListView2[std::size_t(g)] = list;
        TextBox *note = records::formTextBox(tab, arrayBoxName(QStringLiteral("Text2"), g), 6450,
                                             915, 3000, 0, {}, 1500);
        note->setVisible(false);
        Text2[std::size_t(g)] = note;
    }
    // Labels 10 to 12 belong to the three places on a page, not to groups; showChecklistPage gives
    // them the text of whichever group stands there.
    for (int i = 10; i <= 12; ++i)
        Label11[std::size_t(i)] = records::formLabel(tab, {}, 6450, kNotesTop[i - 10] - 270, 3000);
    iPrev = records::formButton(tab, QStringLiteral("iPrev"), tr("< Prev Page"), 225, 120, 1300);
    iNext = records::formButton(tab, QStringLiteral("iNext"), tr("Next Page >"), 1600, 120, 1300);
    Check[6] = new QCheckBox(tr("Blank"), tab);
    Check[6]->setObjectName(QStringLiteral("Check6"));
    Check[6]->setGeometry(twips(4000, 150, 900, 255));
    RuvoXPButton2 = records::formButton(tab, QStringLiteral("RuvoXPButton2"),
                                        tr("Print Field Checklist"), 5000, 120, 2300, tr(" Print"));
    connect(RuvoXPButton2, &RuvoXPButton::Click, this, [this] { printChecklistForm(99); });
    results = new QMenu(tr("&Results"), this);
    results->setObjectName(QStringLiteral("results"));
    const auto item = [this](const char *name, const QString &text) {
        QAction *a = results->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    ipass = item("ipass", tr("Pass"));
    ifail = item("ifail", tr("Fail"));
    iIncomplete = item("iIncomplete", tr("Incomplete"));
    iNR = item("iNR", tr("Not Required"));
    // The results are fixed words while the menu captions are translated. The word goes into the
    // row, and from there to resultLook and collectResults, so it must not change with the
    // language.
    connect(ipass, &QAction::triggered, this, [this] { setResult(QStringLiteral("Pass")); });
    connect(ifail, &QAction::triggered, this, [this] { setResult(QStringLiteral("Fail")); });
    connect(iIncomplete, &QAction::triggered, this,
            [this] { setResult(QStringLiteral("Incomplete")); });
    connect(iNR, &QAction::triggered, this, [this] { setResult(fire::kNotRequired); });
    connect(iPrev, &RuvoXPButton::Click, this, &FInspections::iPrev_Click);
    connect(iNext, &RuvoXPButton::Click, this, &FInspections::iNext_Click);
}

void FInspections::buildChecklistEditor(QWidget *tab) {
    Label39 = records::formLabel(tab, tr("Select Group to Edit:"), 120, 270, 1800);
    Combo5 = records::formComboBox(tab, QStringLiteral("Combo5"), 2000, 240, 3000);
    Combo5->setCurrentText(QString::fromLatin1(kSelect));
    Text3 = records::formTextBox(tab, QStringLiteral("Text3"), 120, 720, 5200, 0, {});
    Text3->setText(QString::fromLatin1(kSelect));
    // The editor's list has one column, since it edits item texts and no results. Its header shows
    // the group name.
    ListView2[0] = records::formListView(tab, arrayBoxName(QStringLiteral("ListView2"), 0), 120,
                                         1050, 5200, 3000);
    setupListColumns(ListView2[0], {{QString(), 5200}});
    // These triggers are not enough alone: a row can be edited only when it also has the
    // ItemIsEditable flag, which showGroupForEdit sets.
    ListView2[0]->setEditTriggers(QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::SelectedClicked |
                                  QAbstractItemView::EditKeyPressed);
    Text4 = records::formTextBox(tab, QStringLiteral("Text4"), 120, 4200, 5200, 0, {});
    Text4->setText(tr(kNewGroup));
    iAddGroup = records::formButton(tab, QStringLiteral("iAddGroup"), tr("Add New Group"), 5500,
                                    4200, 1800);
    iAddGroup->setEnabled(false);
    iCancelEdit = records::formButton(tab, QStringLiteral("iCancelEdit"), tr("Abort Editing "),
                                      5500, 1050, 1800, tr(" Cancel"));
    iContinueSave = records::formButton(tab, QStringLiteral("iContinueSave"),
                                        tr("Save Changes Now "), 5500, 1500, 1800);
    mexit = records::formButton(tab, QStringLiteral("mexit"), tr("   &Exit Editing   "), 7600, 4200,
                                1800, tr(" Exit"));
    Label11[4] = records::formLabel(
        tab,
        tr("CAUTION: If you change the verbiage of the checklist items on an existing database, "
           "you will run the risk of having the wrong record of inspections. Assuming a checklist "
           "item is \"Sprinkler Heads Clearance and Unpainted,\"  if you change it here to let's "
           "say \"Fire Zone Signs,\" all your existing \"Sprinkler Head Clearance and Unpainted\" "
           "checklist will display as \"Fire Zone Signs.\""),
        7500, 1050, 1900);
    Label11[4]->setWordWrap(true);
    Label11[4]->resize(Label11[4]->width(), twips(3000));
    // The signals are connected after the boxes got their first texts, so the placeholder in Text4
    // does not count as typing and leaves the add button disabled.
    connect(Combo5, &QComboBox::activated, this, &FInspections::Combo5_Click);
    // The header follows the name as it is typed, but is just a display of it: saveGroupFile takes
    // the name from Text3.
    connect(Text3, &QPlainTextEdit::textChanged, this,
            [this] { ListView2[0]->headerItem()->setText(0, Text3->text()); });
    connect(Text4, &QPlainTextEdit::textChanged, this, &FInspections::Text4_Change);
    connect(iAddGroup, &RuvoXPButton::Click, this, &FInspections::iAddGroup_Click);
    connect(iCancelEdit, &RuvoXPButton::Click, this, &FInspections::iCancelEdit_Click);
    connect(iContinueSave, &RuvoXPButton::Click, this, &FInspections::iContinueSave_Click);
}

// ---- The tables and the lists -------------------------------------------------------------------

void FInspections::loadChecklist() {
    // The order matters: the lists are filled from the tables just read, and results can be shown
    // only on rows that exist.
    readChecklistFiles();
    fillChecklistLists();
    showResults();
}

// Reads the tables again and rebuilds the group choice from them, without touching the lists of
// the checklist tab. The qualified call reaches the function in fire; unqualified, the method
// would call itself.
void FInspections::readChecklistFiles() {
    fire::readChecklistFiles(gDataPath);
    Combo5->clear();
    // Groups are added in order, so the item at index n is group n + 1; Combo5_Click and
    // iContinueSave_Click count on this.
    for (int g = 1; g <= gFireGroupCount; ++g)
        Combo5->addItem(gFireGroupName[g]);
    Combo5->setCurrentText(QString::fromLatin1(kSelect));
}

void FInspections::fillChecklistLists() {
    for (int g = 1; g <= fire::kMaxGroups; ++g) {
        QTreeWidget *list = ListView2[std::size_t(g)];
        list->clear();
        // Slots beyond the group count are passed over only after being cleared, so a group that
        // is gone leaves no rows behind.
        if (g > gFireGroupCount) continue;
        list->headerItem()->setText(0, gFireGroupName[g]);
        for (int i = 1; i <= fire::kMaxItems; ++i) {
            const QString text = gFireChecklist[g][i][1].trimmed();
            // The first blank item ends the list instead of being skipped, so row r always stands
            // for item r + 1. With items 1, 2 and 4 filled and 3 blank, two rows appear and item 4
            // is not listed.
            if (text.isEmpty()) break;
            (new QTreeWidgetItem(list))->setText(0, gFireChecklist[g][i][1]);
        }
    }
}

namespace {

// Colour and weight are set for every result, bold off as well as on, so nothing of the row's
// previous result remains.
void showResult(QTreeWidgetItem *row, const QString &result) {
    row->setText(1, result);
    const fire::ResultLook look = fire::resultLook(result);
    row->setForeground(1, look.colour);
    QFont font = row->font(1);
    font.setBold(look.bold);
    row->setFont(1, font);
}

} // namespace

void FInspections::showResults() {
    for (int g = 1; g <= gFireGroupCount; ++g) {
        QTreeWidget *list = ListView2[std::size_t(g)];
        for (int i = 0; i < list->topLevelItemCount() && i < fire::kMaxItems; ++i) {
            const QString &result = gFireChecklist[g][i + 1][2];
            // A blank result, or one that starts with a slash, ends the group here; the rows from
            // this one down keep what they show.
            if (result.trimmed().isEmpty() || result.startsWith(QLatin1Char('/'))) break;
            showResult(list->topLevelItem(i), result);
        }
    }
}

void FInspections::resetResults() {
    fire::resetResults();
    showResults();
}

void FInspections::decodeArray(const QString &text, int group) {
    fire::decodeArray(text, group);
}

QString FInspections::encodeArray(int group) {
    return fire::encodeArray(group);
}

// The opposite way of showResults: the second column of each row is handed over in row order, with
// the group name from the header. A result picked from the menu stands only in its row until this
// runs, so it must come before anything that needs the current results.
void FInspections::collectResults() {
    for (int g = 1; g <= gFireGroupCount; ++g) {
        QTreeWidget *list = ListView2[std::size_t(g)];
        QStringList shown;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            shown << list->topLevelItem(i)->text(1);
        fire::collectGroupResults(g, list->headerItem()->text(0), shown);
    }
}

// ---- Pages and results --------------------------------------------------------------------------

void FInspections::showChecklistPage(int page) {
    // Everything is hidden and the captions are emptied first, so a page with fewer than three
    // groups shows nothing of the page before.
    for (int g = 1; g <= fire::kMaxGroups; ++g) {
        ListView2[std::size_t(g)]->setVisible(false);
        Text2[std::size_t(g)]->setVisible(false);
    }
    for (int i = 10; i <= 12; ++i)
        Label11[std::size_t(i)]->clear();
    // At most three groups may come back, because k indexes the two position tables and labels 10
    // to 12. The second group, k = 1, gets its list at 2595, its notes at 2840 and its caption in
    // label 11.
    const QList<int> groups = fire::pageGroups(page, gFireGroupCount);
    for (int k = 0; k < groups.size(); ++k) {
        const int g = groups[k];
        ListView2[std::size_t(g)]->move(twips(225), twips(kListTop[k]));
        ListView2[std::size_t(g)]->setVisible(true);
        Text2[std::size_t(g)]->move(twips(6450), twips(kNotesTop[k]));
        Text2[std::size_t(g)]->setVisible(true);
        Label11[std::size_t(10 + k)]->setText(tr("Notes for ") + gFireGroupName[g]);
    }
    iPrev->setEnabled(page != 1);
    iNext->setEnabled(page != checklistPages);
}

void FInspections::iPrev_Click() {
    // Stepping back from page 1 wraps to the last page, although showChecklistPage disables the
    // button there.
    if (--checklistPage < 1) checklistPage = checklistPages;
    showChecklistPage(checklistPage);
}

void FInspections::iNext_Click() {
    if (++checklistPage > checklistPages) checklistPage = 1;
    showChecklistPage(checklistPage);
}

void FInspections::ListView2_MouseDown(int index, Qt::MouseButton button) {
    // Index 0, the editor's list, is turned away: its rows have no results to set.
    if (index < 1 || index > fire::kMaxGroups || button != Qt::RightButton) return;
    QTreeWidget *list = ListView2[std::size_t(index)];
    QTreeWidgetItem *item = list->currentItem();
    // A row can be current without being selected, so both are asked before the menu may act on
    // it.
    if (!list->isEnabled() || !item || !item->isSelected()) return;
    // Items count from 1 as in gFireChecklist, rows from 0; setResult subtracts the 1 again.
    resultItem = list->indexOfTopLevelItem(item) + 1;
    resultGroup = index;
    // popup returns at once and the choice comes later through setResult, so the group and item
    // must be stored before the menu opens.
    results->popup(QCursor::pos());
}

void FInspections::setResult(const QString &result) {
    if (resultGroup < 1 || resultGroup > fire::kMaxGroups) return;
    // topLevelItem gives null for an index outside the list, so a choice for a row that no longer
    // exists, or with no item remembered, changes nothing.
    if (QTreeWidgetItem *row = ListView2[std::size_t(resultGroup)]->topLevelItem(resultItem - 1))
        showResult(row, result);
}

// ---- The group editor ---------------------------------------------------------------------------

void FInspections::showGroupForEdit(int group) {
    if (group < 1 || group > gFireGroupCount) return;
    QTreeWidget *editor = ListView2[0];
    editor->clear();
    editor->headerItem()->setText(0, gFireGroupName[group]);
    // Unlike the checklist lists, the editor shows all kMaxItems rows, blank ones included, so
    // that new items can be typed into them.
    for (int i = 1; i <= fire::kMaxItems; ++i) {
        auto *row = new QTreeWidgetItem(editor);
        row->setText(0, gFireChecklist[group][i][1]);
        row->setFlags(row->flags() | Qt::ItemIsEditable);
    }
    // A nonzero editGroup means the editor holds a group; Save and Abort do nothing while it is 0.
    editGroup = group;
    Text3->setText(gFireGroupName[group]);
    // No other group can be picked until Save or Abort, as loading one would replace the rows
    // being edited.
    Combo5->setEnabled(false);
}

void FInspections::Combo5_Click() {
    // With nothing chosen the index is -1, which gives group 0 and is refused below.
    const int group = Combo5->currentIndex() + 1;
    if (group < 1 || group > gFireGroupCount) return;
    showGroupForEdit(group);
    Text3->setText(Combo5->currentText());
}

// Any change of the text enables the button, even one that empties the box; iAddGroup_Click
// refuses the blank name.
void FInspections::Text4_Change() {
    iAddGroup->setEnabled(!groupsAdded && gFireGroupCount < fire::kMaxGroups);
}

void FInspections::iAddGroup_Click() {
    const QString name = Text4->text().trimmed();
    if (name.isEmpty()) {
        ui::MsgBox(tr("Group Name cannot be blank."), ui::vbOKOnly);
        return;
    }
    if (groupsAdded || gFireGroupCount >= fire::kMaxGroups) return;
    Combo5->addItem(name);
    // The count is raised before the group is opened, because showGroupForEdit refuses a number
    // above it. With 2 groups kept, the new one becomes group 3 at combo index 2. So far it exists
    // in memory only; its file is written by Save.
    const int group = ++gFireGroupCount;
    gFireGroupName[group] = name;
    for (int i = 1; i <= fire::kMaxItems; ++i) {
        gFireChecklist[group][i][1].clear();
        gFireChecklist[group][i][2] = fire::kNotRequired;
    }
    showGroupForEdit(group);
    Text3->setText(name);
    // Set before showAddControls, which reads it to lock the name box.
    groupsAdded = true;
    iAddGroup->setEnabled(false);
    showAddControls(*this);
}

// Writes the editor's name and all its rows, blank ones too, to the group's own file; false when
// the write failed.
bool FInspections::saveGroupFile(int group) {
    QStringList rows;
    for (int i = 0; i < ListView2[0]->topLevelItemCount(); ++i)
        rows << ListView2[0]->topLevelItem(i)->text(0);
    return writeSideFile(sideFilePath(gDataPath, fire::groupFileName(group)),
                         fire::groupFileLines(Text3->text(), rows));
}

void FInspections::iContinueSave_Click() {
    if (editGroup == 0) return;
    if (Text3->text().trimmed().isEmpty()) {
        ui::MsgBox(tr("Group Name cannot be blank."), ui::vbOKOnly);
        return;
    }
    if (!saveGroupFile(editGroup)) return; // told; the editor keeps the changes
    // The group's file is written before the count, so a failure between them never leaves a count
    // that includes a group without its file. groupsAdded stays set on failure, which lets the
    // next Save write the count too.
    if (groupsAdded && !writeSideFile(sideFilePath(gDataPath, QStringLiteral("fcat.txt")),
                                      {QString::number(gFireGroupCount)}))
        return; // told; Save again counts the group
    ui::MsgBox(tr("Changes saved."), ui::vbOKOnly);
    Combo5->setItemText(editGroup - 1, Text3->text().trimmed());
    Combo5->setEnabled(true);
    if (groupsAdded) {
        readChecklistFiles();
        // Cleared before the two calls below, since both read it to decide whether another group
        // may be added.
        groupsAdded = false;
        showAddControls(*this);
        Text4_Change();
    }
}

void FInspections::iCancelEdit_Click() {
    if (editGroup == 0) return;
    ui::Forms::showModal(ui::Forms::get<notes>());
    // Backing out of the question leaves the editor and its changes as they were.
    if (gCancelled) return;
    loadChecklist();
    checklistPage = 1;
    // Worked out after the reload, because it depends on the group count, which an unsaved new
    // group had raised.
    checklistPages = fire::checklistPages(gFireGroupCount);
    editGroup = 0;
    groupsAdded = false;
    ListView2[0]->clear();
    ListView2[0]->headerItem()->setText(0, {});
    Text3->setText(QString::fromLatin1(kSelect));
    Text4->setText(tr(kNewGroup));
    // Putting the prompt back in Text4 fires Text4_Change, which can enable the button, so it is
    // disabled after that and not before.
    iAddGroup->setEnabled(false);
    Combo5->setEnabled(true);
    showAddControls(*this);
}

// ---- Switching tabs -----------------------------------------------------------------------------

void FInspections::SSTab1_Click(int previousTab) {
    Q_UNUSED(previousTab);
    const int tab = SSTab1->currentIndex();
    // While a visit is entered its menus stay closed, whichever tab is looked at.
    const bool entering = insState_ == InsNew || insState_ == InsEdit;
    // The entry state is read once per tab change and overrides the wish of each tab: during entry
    // even enable(menu, true) disables the menu.
    const auto enable = [entering](QMenu *menu, bool on) {
        menu->menuAction()->setEnabled(on && !entering);
    };
    if (tab == 0) {
        enable(File, true);
        enable(options, true);
        enable(help, true);
        printreceipt->setEnabled(false);
        Frame3->setVisible(true);
        // The parcel tab works with the parcel field catalogue and leaves here, before the
        // setInsFields call that serves the other tabs.
        LoadFireParcelFieldCatalogue();
        return;
    }
    Frame3->setVisible(gIsUserOnly);
    setInsFields();
    if (tab == 1) {
        enable(File, true);
        enable(options, true);
        enable(help, true);
        printreceipt->setEnabled(true);
    } else if (tab == 2) {
        enable(File, false);
        enable(options, false);
        printreceipt->setEnabled(false);
        // The page is laid out anew each time the tab opens, since the group editor may have
        // changed the number of groups or their names.
        showChecklistPage(checklistPage);
    } else if (tab == 3) {
        enable(File, false);
        enable(options, false);
        enable(help, true);
    }
}
