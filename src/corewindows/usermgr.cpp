/*
 * Keeps the user list in a tree and mirrors it in the global user table. The constructor fills
 * both from the user file; edits, removals and renames change the tree first, then
 * rebuildUserTable derives the table from it. IDs and rights are plain in the tree and scrambled
 * in the table, while the stored password is carried along unchanged. The file is written in
 * Command3_Click (Done), so Cancel leaves it as it was. Rows count from 1 throughout, whereas Qt
 * counts from 0.
 */
#include "corewindows/usermgr.h"

#include "core/globals.h"
#include "core/userfile.h"
#include "corewindows/newfrm.h"
#include "corewindows/useredit.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

// Holds the stored password on the first column's item, since the visible password column contains
// just the mask.
constexpr int kPasswordRole = Qt::UserRole;
// Limits adding; rows read from the file are not cut to it here.
constexpr int kMaxListedUsers = 20;
constexpr int kMaxEditedIdLength = 10;

// The in-place editor of the user-ID column; the window decides what it takes.
class UserIdDelegate : public QStyledItemDelegate {
public:
    explicit UserIdDelegate(UserMgr *owner) : QStyledItemDelegate(owner), owner_(owner) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        // Returning null keeps the cell closed, so the password and rights columns cannot be
        // edited in place.
        if (index.column() != 0 || !owner_->ListView1_BeforeLabelEdit(index.row() + 1))
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    // Leaves the model alone: ListView1_AfterLabelEdit checks the text and sets it on the item
    // itself, so a refused text leaves the old ID standing.
    void setModelData(QWidget *editor, QAbstractItemModel *,
                      const QModelIndex &index) const override {
        if (auto *box = qobject_cast<QLineEdit *>(editor))
            owner_->ListView1_AfterLabelEdit(index.row() + 1, box->text());
    }

private:
    UserMgr *owner_;
};

} // namespace

UserMgr::UserMgr(QWidget *parent)
    : SmallDialog(QString(47, QLatin1Char(' ')) + tr("User Management"), 6360, 4080, parent) {
    label(tr("User List"), 240, 120, 2400, 300);
    ListView1 = new QTreeWidget(this);
    ListView1->setGeometry(twips(240, 420, 4320, 3300));
    ListView1->setToolTip(tr(" List of authorized users"));
    ListView1->setRootIsDecorated(false);
    // A click on a selected row or the edit key starts renaming; the double click stays free for
    // the Edit dialog.
    ListView1->setEditTriggers(QAbstractItemView::SelectedClicked |
                               QAbstractItemView::EditKeyPressed);
    // A view does not take ownership of its delegate; this window, as its parent, deletes it.
    ListView1->setItemDelegate(new UserIdDelegate(this));
    ListView1->setHeaderLabels({tr(" User "), tr(" Password "), tr(" Access ")});
    for (int c = 0; c < 3; ++c)
        ListView1->setColumnWidth(c, twips(1300));

    Command1 = command(tr("Add"), 4800, 420, 1335, 375);
    Command1->setToolTip(tr(" Add a new user"));
    Command2 = command(tr("Remove"), 4800, 900, 1335, 375);
    Command2->setToolTip(tr(" Delete highlighted user"));
    Command5 = command(tr("Edit"), 4800, 1380, 1335, 375);
    Command5->setToolTip(tr(" Edit highlighted user"));
    Command3 = command(tr("Done"), 4800, 2880, 1335, 375);
    Command3->setToolTip(tr(" Exit and save list"));
    Command4 = command(tr("Cancel"), 4800, 3360, 1335, 375);
    Command4->setToolTip(tr(" Cancel changes"));

    connect(Command1, &QPushButton::clicked, this, &UserMgr::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &UserMgr::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &UserMgr::Command5_Click);
    connect(Command3, &QPushButton::clicked, this, &UserMgr::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, [this] { answer(true); });
    connect(ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        setButtons(ListView1->indexOfTopLevelItem(item) + 1);
    });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &UserMgr::Command5_Click);

    // Each load starts from the file: every row to its end, whatever its count says.
    QList<UserRow> rows;
    ReadUserFile(UserFilePath(), rows, true);
    SetUserTable(rows);
    for (const UserRow &r : std::as_const(rows))
        addUser(UnscrambleUserText(r.id), r.password, UnscrambleUserText(r.rights));
}

int UserMgr::rowCount() const {
    return ListView1->topLevelItemCount();
}

// Gives null for row 0 or a row past the end, which the callers use as their range check.
QTreeWidgetItem *UserMgr::rowItem(int row) const {
    return ListView1->topLevelItem(row - 1);
}

int UserMgr::selectedRow() const {
    const QList<QTreeWidgetItem *> picked = ListView1->selectedItems();
    return picked.isEmpty() ? 0 : ListView1->indexOfTopLevelItem(picked.first()) + 1;
}

// passwordItem is the password in its stored form and is kept as it comes.
void UserMgr::addUser(const QString &userId, const QString &passwordItem, const QString &rights) {
    auto *item = new QTreeWidgetItem(ListView1, {userId, kPasswordMask, rights});
    item->setData(0, kPasswordRole, passwordItem);
    // Tree items are not editable by default, and the delegate would never be asked for an editor.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
}

// Builds the whole table anew, so a removed row leaves no gap. The password has to come from
// kPasswordRole: column 1 would yield the mask and overwrite every stored password with it.
void UserMgr::rebuildUserTable() {
    QList<UserRow> rows;
    for (int i = 1; i <= rowCount(); ++i) {
        const QTreeWidgetItem *item = rowItem(i);
        rows.append({ScrambleUserText(item->text(0)), item->data(0, kPasswordRole).toString(),
                     ScrambleUserText(item->text(2))});
    }
    SetUserTable(rows);
}

void UserMgr::setButtons(int row) {
    const QTreeWidgetItem *item = rowItem(row);
    // Without a row Remove stays enabled, and Command2_Click turns the click down because nothing
    // is selected.
    Command2->setEnabled(!item || item->text(2) != QLatin1String("ADMIN"));
    Command1->setEnabled(rowCount() < kMaxListedUsers);
}

// The list may change in the administrator's management and in the own password change.
bool UserMgr::mayChange() const {
    return gIsAdmin || gChangePswMode;
}

void UserMgr::Command1_Click() {
    // The limit is tested here too, as the constructor leaves Add enabled until setButtons first
    // runs.
    if (!gIsAdmin || rowCount() >= kMaxListedUsers) return;
    gPassText.clear();
    ui::Forms::showModal(ui::Forms::get<NewFrm>());
    setButtons(rowCount());
}

void UserMgr::Command2_Click() {
    const int row = selectedRow();
    if (!gIsAdmin || row == 0 || rowItem(row)->text(2) == QLatin1String("ADMIN")) return;
    gEditUser = row;
    // takeTopLevelItem only detaches the item, so it must be deleted here.
    delete ListView1->takeTopLevelItem(row - 1);
    rebuildUserTable();
    // After the first row the new first row sets the buttons.
    setButtons(qMax(1, row - 1));
}

void UserMgr::Command5_Click() {
    const int row = selectedRow();
    if (!gIsAdmin || row == 0) return;
    gEditUser = row;
    modifyuser(row);
}

// Opens UserEdit on one row and applies its answers to the tree and the table. It asks mayChange()
// rather than gIsAdmin because ChangeOwnPassword also comes this way for users who are no
// administrators.
void UserMgr::modifyuser(int row) {
    if (!mayChange() || !rowItem(row)) return;
    gEditUser = row;
    // Preset, so an editor that closes without an answer changes nothing.
    gCancelled = true;
    ui::Forms::showModal(ui::Forms::get<UserEdit>());
    if (!gCancelled) {
        QTreeWidgetItem *item = rowItem(row);
        item->setText(0, gEditUserName);
        // Empty means the mask was left untouched, and the row keeps its stored password; a typed
        // one is hashed before it enters the list.
        if (!gEditUserPassword.isEmpty())
            item->setData(0, kPasswordRole, HashPassword(gEditUserPassword));
        item->setText(2, gEditUserRights);
        rebuildUserTable();
    }
    // This global holds the password as typed, so it is emptied after Cancel as well as after OK.
    gEditUserPassword.clear();
}

void UserMgr::Command3_Click() {
    if (!mayChange()) {
        ui::Forms::unload(this);
        return;
    }
    // UserTableRows() reads the table, not the tree, so the table is brought up to date before the
    // write.
    rebuildUserTable();
    QString error;
    if (!WriteUserFile(UserFilePath(), UserTableRows(), &error)) {
        ui::MsgBox(
            tr("The user list could not be saved (%1). The previous list is kept.").arg(error),
            ui::vbExclamation, tr(" User Management"));
        // A visible window stays open after a failed write, so the user can try again or cancel. A
        // hidden one, as in ChangeOwnPassword, goes on to be unloaded, since nobody could close
        // it.
        if (isVisible()) return;
    }
    finish();
    ui::Forms::unload(this);
}

// Decides whether an ID may be renamed: by administrators only, and not for the account that
// InitialUserID() names.
bool UserMgr::ListView1_BeforeLabelEdit(int row) const {
    const QTreeWidgetItem *item = rowItem(row);
    return gIsAdmin && item && item->text(0) != InitialUserID().toUpper();
}

// Takes over a renamed ID and returns true only if the list changed. Unchanged text is dropped
// silently; blank, unprintable or over-long text gets a beep, so ten characters pass and eleven do
// not; a duplicate brings a message.
bool UserMgr::ListView1_AfterLabelEdit(int row, const QString &newText) {
    QTreeWidgetItem *item = rowItem(row);
    if (!item || !ListView1_BeforeLabelEdit(row) || newText == item->text(0)) return false;
    const bool printable = std::all_of(newText.begin(), newText.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
    });
    if (newText.trimmed().isEmpty() || newText.size() > kMaxEditedIdLength || !printable) {
        QApplication::beep();
        return false;
    }
    // Case is ignored, so "ann" clashes with an existing "ANN". The row itself is skipped, which
    // lets a user's own ID change in case alone.
    for (int i = 1; i <= rowCount(); ++i)
        if (i != row && rowItem(i)->text(0).toUpper() == newText.toUpper()) {
            ui::MsgBox(NewFrm::tr("A user with that name already exist. Please use a different "
                                  "name."),
                       ui::vbExclamation, NewFrm::tr(" Duplicate User"));
            return false;
        }
    item->setText(0, newText);
    rebuildUserTable();
    return true;
}

void ShowUserManagement() {
    // Cleared first, or the editor would keep the rights locked as in the own password change.
    gChangePswMode = false;
    if (!gIsAdmin) return;
    ui::Forms::showModal(ui::Forms::get<UserMgr>());
}

// Uses the manager without showing it: modifyuser opens the editor on the logged-in user's row,
// then Command3_Click saves and unloads the manager, even after a cancelled edit. gChangePswMode
// must stay set across both calls, because mayChange() would otherwise turn away a user who is no
// administrator.
void ChangeOwnPassword() {
    gChangePswMode = true;
    gEditUser = gUserIndex;
    UserMgr &manager = ui::Forms::get<UserMgr>();
    manager.modifyuser(gEditUser.toInt());
    manager.Command3_Click();
    gChangePswMode = false;
}
