#pragma once
// "Collect Data from the Field" on the master, "Read from Master" on a field computer; opened
// modeless by the main menu. Both take the folder the send wrote to as well as its "databases"
// folder. The collection merges every record named in the received
// changed.txt into the master databases (Scan's merge engine), brings the field's documents and
// pictures into the library without overwriting a master file, renames the processed log (the
// records it could not record go into a new changed.txt, for the next collection) and shows its
// report. Read from Master replaces the field computer's databases with the received
// ones, keeping the old database folder beside it.
#include "admin/transferform.h"

#include <QStringList>
#include <vector>

class rcvdfrm : public TransferForm {
    Q_OBJECT
public:
    explicit rcvdfrm(QWidget *parent = nullptr);

    void Command1_Click();

    // "MM-dd-yyyy" followed by the seconds since midnight.
    static QString processedLogName(const QDateTime &when);
    // Copies a received library folder into the master's, file by file: a file of the same name
    // and content is skipped, one of other content takes its record's next number. Each file
    // kept under another name is listed in renamed as "from -> to". False when a file could not
    // be copied; a missing source folder has nothing to copy.
    static bool mergeLibraryFolder(const QString &from, const QString &to, QStringList &renamed);

private:
    // Writes the lines (indexes into the processed log) as a new log for the next collection;
    // the report's line that says where they are.
    QString keepLines(const QString &processed, const QString &log, const std::vector<int> &lines);
    void readMaster();
    void collectField();
};
