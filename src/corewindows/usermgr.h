#pragma once
// User management: the list of users from Users.Set, with add (NewFrm), edit (UserEdit),
// remove and an in-place change of a user ID. Only "Done" writes the file; the in-memory user
// table follows the list after every change. Reached by an administrator, and by every user
// for the own password (ChangeOwnPassword).
#include "corewindows/smalldialog.h"

class QTreeWidget;
class QTreeWidgetItem;

// What the list and the user editor show in place of a password.
inline const QString kPasswordMask = QStringLiteral("********");

class UserMgr : public SmallDialog {
    Q_OBJECT

public:
    explicit UserMgr(QWidget *parent = nullptr);

    QTreeWidget *ListView1;
    QPushButton *Command1; // Add
    QPushButton *Command2; // Remove
    QPushButton *Command5; // Edit
    QPushButton *Command3; // Done
    QPushButton *Command4; // Cancel

    // Rows are counted from 1, as in the user table.
    int rowCount() const;
    void addUser(const QString &userId, const QString &passwordItem, const QString &rights);
    // gUserCount and gUsers from the list, row for row.
    void rebuildUserTable();
    // Shows the user editor for the row (gEditUser) and applies its answer.
    void modifyuser(int row);
    // "Done": rebuilds the table, writes Users.Set and unloads. A failed write keeps the old
    // file and says so; the window then stays open when it is shown.
    void Command3_Click();
    // The in-place change of a row's user ID: whether it may start, and whether the new text is
    // taken (at most 10 characters, not empty, not another user's ID).
    bool ListView1_BeforeLabelEdit(int row) const;
    bool ListView1_AfterLabelEdit(int row, const QString &newText);

private:
    QTreeWidgetItem *rowItem(int row) const;
    int selectedRow() const;
    void setButtons(int row);
    bool mayChange() const;
    void Command1_Click();
    void Command2_Click();
    void Command5_Click();
};

// The main menu's "User Management": administrators only.
void ShowUserManagement();
// "Change Password": the logged-in user edits the own row; the file is written at once.
void ChangeOwnPassword();
