/*
 * Runs the dialog the locators share, while a derived class supplies a Setup, the search condition
 * and the hand-back. A click on Search turns condition() into query_, and queryRun() refreshes
 * data2 with it and lends the resulting recordset to listModel, so the list shows rows that data2
 * still owns. A click notes the row's key in picked_; a double click notes it again, passes it to
 * handBack() and closes the dialog with the answer. Closing also unloads the window.
 */
#include "parcels/locator.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/taskfrm.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/formboxtext.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

// The base class is built before setup_ takes over the contents of setup, so caption and collapsed
// are still intact when it reads them. The body must read setup_, because setup has been moved
// from by then.
Locator::Locator(Setup setup, QWidget *parent)
    : SmallDialog(setup.caption, 6960, setup.collapsed, parent), setup_(std::move(setup)) {
    gCancelled = true;
    Label1 = label(setup_.help, 120, 60, 6700, 720);
    Label1->setWordWrap(true);
    const int row = 900;
    auto box = [this](const QString &name, int maxLength, int left, int top, int width) {
        auto *b = new QLineEdit(this);
        b->setObjectName(name);
        b->setMaxLength(maxLength);
        b->setGeometry(twips(left, top, width, 300));
        return b;
    };
    // The key boxes lie below the client area unless they are the search boxes.
    const int keyTop = setup_.keySearch ? row + 240 : 9000;
    const int keyMax[] = {6, 6, 4, 4, 4};
    const char *const keyTips[] = {" Section", " Block", " Lot", " Sublot 1", " Sublot 2"};
    // The index is the box number in the Text1 array, so box 4, the lot, takes keyMax[2] = 4
    // characters and starts at 120 + 2 * 780 = 1680 twips. Text1[1] stays null, and so does
    // Text1[0] in a key search.
    for (int i = 2; i <= 6; ++i) {
        Text1[size_t(i)] = box(arrayBoxName(QStringLiteral("Text1"), i), keyMax[i - 2],
                               120 + (i - 2) * 780, keyTop, 720);
        if (setup_.keySearch) Text1[size_t(i)]->setToolTip(tr(keyTips[i - 2]));
    }
    // The caption sits 240 twips above the boxes: at 900 in a key search, otherwise at 8760, below
    // the expanded height together with the boxes.
    Label4 = label(setup_.keySearch ? tr("Section   Block       Lot")
                                    : tr("Section   Block     Lot      s1       s2"),
                   120, keyTop - 240, 2400, 240);
    if (setup_.keySearch) {
        Label27 = label(tr("s1       s2"), 2460, keyTop - 240, 1500, 240);
    } else {
        Text1[0] = box(QStringLiteral("Text1(0)"), 26, 1200, row, 3000);
        if (setup_.contactBox) {
            Label6 = label(tr("Location:"), 120, row, 1000, 240);
            Label7 = label(tr("Contact:"), 120, row + 360, 1000, 240);
            // Text2 exists only with contactBox set. rpsloc::condition() reads it without a null
            // check, so the tax locator's Setup must keep that flag.
            Text2 = box(QStringLiteral("Text2"), 32767, 1200, row + 360, 3000);
        } else {
            Label2 = label(tr("Look for:"), 120, row, 1000, 240);
        }
    }
    iLook = push(tr("Search"), 4440, row, 1140, 390, setup_.lookTip);
    ICancel = push(tr("Cancel"), 5700, row, 1140, 390, tr(" Cancel"));
    iLook->setDefault(true); // Enter in the boxes searches
    connect(iLook, &RuvoXPButton::Click, this, &Locator::iLook_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &Locator::ICancel_Click);

    listModel = new SblListModel(setup_.layout, this);
    ListView1 = new QTreeView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(twips(120, 1800, 6700, 3000));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setModel(listModel);
    connect(ListView1, &QTreeView::clicked, this,
            [this](const QModelIndex &i) { ListView1_ItemClick(i.row()); });
    connect(ListView1, &QTreeView::doubleClicked, this, [this] { ListView1_DblClick(); });
    Label3 = label(tr("Possible matches:"), 120, 4920, 1500, 240);
    Label5 = label(QString(), 1680, 4920, 1200, 240);
    // A failing query is told once, by the search.
    connect(&data2, &db::DataControl::Error, this,
            [](int, const QString &, bool *cancelDisplay) { *cancelDisplay = true; });

    data2.setConnectionString(jetConnStr(gDataPath + QStringLiteral("/") + setup_.database));
    buildColumns();
}

// The list reads its rows from data2: it lets them go before data2 does, as a window closed
// while shown still repaints its list on the way.
Locator::~Locator() {
    listModel->clear();
}

void Locator::buildColumns() {
    // titles decides the column count and widths is read by the same index, so the two lists must
    // be equally long. The global arrays count from 1 and the view from 0: three titles fill
    // gColTitle[1] to gColTitle[3] and view columns 0 to 2.
    gColCount = int(setup_.titles.size());
    for (int c = 0; c < gColCount; ++c) {
        gColTitle[c + 1] = setup_.titles[c];
        gColWidth[c + 1] = setup_.widths[c];
    }
    QStringList titles;
    for (int c = 1; c <= gColCount; ++c)
        titles << gColTitle[c];
    // A list without rows still gives the view its columns, which must exist before the widths
    // below can take effect.
    listModel->list(nullptr, 0, titles);
    for (int c = 1; c <= gColCount; ++c)
        ListView1->setColumnWidth(c - 1, twips(gColWidth[c]));
}

void Locator::showEvent(QShowEvent *event) {
    // The whole window from the start: the list of matches has its place before a search.
    setFixedHeight(twips(setup_.expanded));
    ListView1->show();
    if (setup_.greyList) {
        QPalette p = ListView1->palette();
        p.setColor(QPalette::Base, QColor(214, 214, 214));
        ListView1->setPalette(p);
    }
    SmallDialog::showEvent(event);
}

void Locator::done(int result) {
    // The base closes the dialog with its result first; the unload comes last, and no member is
    // used after it.
    SmallDialog::done(result);
    ui::Forms::unload(this);
}

void Locator::iLook_Click() {
    const QString where = condition();
    // With nothing to search for, the previous query, list and count stay as they are.
    if (where.isEmpty()) return;
    // The three values go in through one arg() call, which does not look for place markers inside
    // inserted text. A typed "%3" in the condition therefore survives, which chained arg() calls
    // would not ensure.
    query_ = QStringLiteral("Select * from %1 where %2 order by %3")
                 .arg(setup_.table, where, setup_.order);
    queryRun();
}

void Locator::queryRun() {
    MatchCount = 0;
    QString failure;
    data2.setRecordSource(query_);
    try {
        data2.Refresh();
        MatchCount = float(data2.Recordset().RecordCount());
    } catch (const db::Error &e) {
        failure = e.description();
        MatchCount = 0;
    }
    // Reached after success and failure alike, and ahead of the message boxes, so the wait window
    // is gone before a message appears.
    ui::Forms::unload<TaskFrm>();
    if (MatchCount > 0) {
        Label5->setText(QString::number(long(MatchCount)));
        listModel->list(&data2.Recordset(), long(MatchCount), setup_.titles);
        // Column 0 carries the row's key, which the click handlers read as cells[0]. It is given
        // no width instead of being left out of the model.
        ListView1->setColumnWidth(0, 0);
        ListView1->show();
        return;
    }
    // An empty result and a failed query both end here with an empty list and a count of 0. A
    // failure text takes precedence over noMatchMessage; the address and contact locators set no
    // such message, so there the 0 alone tells the user.
    listModel->clear();
    Label5->setText(QStringLiteral("0"));
    gCancelled = true;
    if (!failure.isEmpty())
        ui::MsgBox(tr("The search could not be run.") + QStringLiteral("\n") + failure,
                   ui::vbCritical + ui::vbOKOnly);
    else if (!setup_.noMatchMessage.isEmpty())
        ui::MsgBox(setup_.noMatchMessage, ui::vbOKOnly);
}

void Locator::ListView1_ItemClick(int row) {
    if (row < 0 || row >= listModel->rowCount()) return;
    picked_ = listModel->row(row).cells[0];
}

void Locator::ICancel_Click() {
    answer(true);
}

void Locator::ListView1_DblClick() {
    const QModelIndex current = ListView1->currentIndex();
    if (!current.isValid()) return;
    const QString rowKey = listModel->row(current.row()).cells[0];
    // Set before handBack() runs, because adloc and rpsloc read picked_ and ignore the argument.
    picked_ = rowKey;
    // A window that did not take the row answers as a cancelled locator.
    answer(!handBack(rowKey));
}
