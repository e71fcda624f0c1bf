#pragma once
// The contacts of a permit (CONBASE of cont.mdb): contractors, site managers, emergency contacts
// and the like, tied to a building or zoning permit by its number alone, so both windows share
// them. What the two contacts tabs do alike: show a row in the boxes, list the rows, check and
// write the boxes, and log a stored contact.
#include "records/statetable.h"

#include <QString>
#include <span>

class QComboBox;
class QTreeWidget;
class QWidget;
class TextBox;
namespace db {
class DataControl;
class Recordset;
} // namespace db

namespace subrecords {

// The boxes of a contacts tab.
struct ContactBoxes {
    TextBox *name, *address, *phone, *issued, *project, *notes;
    QComboBox *type;
};

// The states of a contacts tab; columns: browse, new, edit.
std::span<const records::StateRow<3>> contactStates();
// Opens the permit's contacts in the control, a second given to the file; false (nothing read)
// when the contacts file is not open or no permit is given.
bool openContacts(db::DataControl &contacts, const QString &permit);
// The rows the control holds; 0 when it cannot tell.
double contactRows(db::DataControl &contacts);
// The tab's commands as a browse offers them with that many rows listed.
void offerContactCommands(QWidget &window, double listed);
// Lists the contacts the control holds (name, project, type, notes); the row count, -1 when
// the control holds none.
double listContacts(QTreeWidget *list, db::DataControl &contacts);
// Shows the current contact in the boxes; answers its type, which the window puts in its box.
QString showContact(db::DataControl &contacts, const ContactBoxes &boxes);
// The name and the type are required (the " Missing Information" box); false when missing.
bool contactComplete(const ContactBoxes &boxes);
// Writes the boxes into the current contact row of the permit; origin tells which window
// stored it ("P" building, "Z" zoning). A column that cannot be written is skipped.
void writeContact(db::Recordset &rs, const QString &permit, const ContactBoxes &boxes,
                  const QString &origin);
// The change-log line of a stored contact, keyed by the permit number.
void logContact(const QString &permit);

} // namespace subrecords
