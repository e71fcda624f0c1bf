/*
 * Moves permit contacts between the CONBASE table and the boxes and list of a contacts tab.
 * openContacts comes first, since it points the data control at the rows whose RECNO is the
 * permit; the counting, listing and showing functions then read whatever that control holds.
 * Checking, writing and logging are separate steps that don't call one another, so the window has
 * to run them in that order.
 */
#include "records/permitcontacts.h"

#include "core/changelog.h"
#include "core/globals.h"
#include "corewindows/winhelpers.h"
#include "platform/db/datacontrol.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "records/subrecordtab.h"
#include "records/textbox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <exception>

namespace subrecords {

namespace {

using namespace records;

// Each row names a control and gives its setting for browse, new and edit. iSaveContact, for
// example, is on in the edit column alone, while iCancelContact is on in both new and edit. The
// menus are left as they are in browse and turned off in the other two.
const StateRow<3> kContactStates[] = {
    {"iNewContact", {onUnlessUser, off, off}},
    {"iAddContact", {off, on, off}},
    {"iEditContact", {onWhenListed, off, off}},
    {"iSaveContact", {off, off, on}},
    {"iCancelContact", {off, on, on}},
    {"File", {keep, off, off}},
    {"options", {keep, off, off}},
    {"help", {keep, off, off}},
};

} // namespace

std::span<const records::StateRow<3>> contactStates() {
    return kContactStates;
}

// True means that the rows were asked for, not that they arrived: a database error in Refresh is
// swallowed, and the caller learns what is there from contactRows or listContacts.
bool openContacts(db::DataControl &contacts, const QString &permit) {
    if (!contacts.hasOpenRecordset() || permit.isEmpty()) return false;
    contacts.setRecordSource(rowsOf("CONBASE", "RECNO", permit));
    try {
        contacts.Refresh();
    } catch (const db::Error &) {
    }
    WaitSeconds(1);
    return true;
}

// An error counts as no rows, so a window can pass the result straight to offerContactCommands.
double contactRows(db::DataControl &contacts) {
    try {
        return double(contacts.Recordset().RecordCount());
    } catch (const db::Error &) {
        return 0;
    }
}

// State 0 is the browse column; the read-only flag and the row count settle its conditional
// entries, such as iEditContact.
void offerContactCommands(QWidget &window, double listed) {
    applyState(window, contactStates(), 0, StateContext{gIsUserOnly, listed});
}

// The order of the columns here is the order they take in the list.
double listContacts(QTreeWidget *list, db::DataControl &contacts) {
    return fillList(list, contacts,
                    {QStringLiteral("CINSCO1"), QStringLiteral("CIPROJ"), QStringLiteral("CITYP1"),
                     QStringLiteral("CINOTES")});
}

// The type is returned and boxes.type left untouched, so a caller that drops the result leaves the
// previous contact's type standing.
QString showContact(db::DataControl &contacts, const ContactBoxes &boxes) {
    boxes.name->setText(columnText(contacts, QStringLiteral("CINSCO1")));
    boxes.address->setText(columnText(contacts, QStringLiteral("CIADDR1")));
    boxes.phone->setText(columnText(contacts, QStringLiteral("CIPHONE1")));
    boxes.issued->setText(columnText(contacts, QStringLiteral("CISSUED")));
    boxes.project->setText(columnText(contacts, QStringLiteral("CIPROJ")));
    boxes.notes->setText(columnText(contacts, QStringLiteral("CINOTES")));
    return columnText(contacts, QStringLiteral("CITYP1"));
}

// "<select>" is the type box's text while nothing is chosen. Both gaps are collected before
// requireFields is called, so one message can name them together.
bool contactComplete(const ContactBoxes &boxes) {
    QStringList missing;
    if (boxes.name->text().trimmed().isEmpty())
        missing << QCoreApplication::translate("subrecords", "--Contact Name");
    if (boxes.type->currentText() == QLatin1String("<select>"))
        missing << QCoreApplication::translate("subrecords", "--Contact Type");
    return requireFields(missing);
}

// Only assigns columns; putting the row into edit or add mode and saving it is up to the caller.
void writeContact(db::Recordset &rs, const QString &permit, const ContactBoxes &boxes,
                  const QString &origin) {
    auto set = [&rs](const char *column, const QVariant &value) {
        try {
            rs.Fields(QLatin1String(column)) = value;
        } catch (const std::exception &) {
            // A column that cannot be written is skipped; the others are still written.
        }
    };
    set("RECNO", permit);
    set("CINSCO1", boxes.name->text().trimmed());
    set("CIADDR1", boxes.address->text().trimmed());
    set("CIPHONE1", boxes.phone->text().trimmed());
    set("CISSUED", boxes.issued->text().trimmed());
    set("CINOTES", boxes.notes->text().trimmed());
    set("CIPROJ", boxes.project->text().trimmed());
    set("EXTRA1", origin);
    set("CITYP1", boxes.type->currentText());
}

// Logs under module "10" with RECNO, the column in which writeContact stores the permit number.
void logContact(const QString &permit) {
    QString module = QStringLiteral("10"), field = QStringLiteral("RECNO"), key = permit;
    LogChange(module, field, key);
}

} // namespace subrecords
