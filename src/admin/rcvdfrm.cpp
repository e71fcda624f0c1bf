/*
 * Brings the databases on removable media into this computer in one of two ways, chosen by
 * gIsMaster once the user's rights and the folder are settled. On a master the change log is read
 * whole and announced to the merge engine held by Scan. Each line is then merged, the engine
 * stores its work, and only after that are the statuses read for the log and the report. Elsewhere
 * the database folder is rebuilt beside the old one and swapped in as a unit. The global
 * gCancelled carries the outcome of engine calls, so it is cleared before each line.
 */
#include "admin/rcvdfrm.h"

#include "admin/changeline.h"
#include "admin/fieldmerge.h"
#include "admin/scan.h"
#include "controls/ruvoxpbutton.h"
#include "core/folderreplacement.h"
#include "core/globals.h"
#include "core/rights.h"
#include "corewindows/taskfrm.h"
#include "corewindows/winhelpers.h"
#include "documents/editor.h"
#include "platform/db/connection.h"
#include "platform/rtf/richtextbox.h"
#include "platform/sys/durablefile.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>

#include <map>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Pads short text with blanks and cuts long text, so that a report column keeps its width whatever
// the record holds.
QString fit(const QString &text, int width) {
    return text.leftJustified(width, ' ', true);
}

// The hash reads through the open file itself, so a large picture is not first loaded into one
// buffer here. An empty result means the file could not be opened.
QByteArray digestOf(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result();
}

// A name not taken in the folder: the name, else name-2, name-3, ...
QString freeName(const QString &folder, const QString &name) {
    QString candidate = name;
    // The name is only tested, not reserved. With "log" and "log-2" present the loop stops at n =
    // 4 and returns "log-3".
    for (int n = 2; QFileInfo::exists(folder + '/' + candidate); ++n)
        candidate = name + '-' + QString::number(n);
    return candidate;
}

} // namespace

rcvdfrm::rcvdfrm(QWidget *parent)
    : TransferForm(tr("  Read from Master"), tr(" Select source of database"),
                   {QT_TR_NOOP(" Collect Data from the Field"),
                    QT_TR_NOOP("This option takes the field databases and merge it into the "
                               "central / master database."),
                    QT_TR_NOOP("Database Location:")},
                   {QT_TR_NOOP(" Read from Master"),
                    QT_TR_NOOP("This option reads the databases from a removable media and place "
                               "it in the database which currently will be used."),
                    QT_TR_NOOP("Import Database From:")},
                   2700, parent) {
    setObjectName(QStringLiteral("rcvdfrm"));
    // The other windows stay usable while this one is open, so it can be closed during a transfer;
    // Command1_Click allows for that.
    setModal(false);
    connect(Command1, &RuvoXPButton::Click, this, &rcvdfrm::Command1_Click);
}

// Runs one transfer from the rights check to closing the window. A user without the right has the
// window finished at once, while giving up the folder choice leaves it open for another try.
void rcvdfrm::Command1_Click() {
    // Both roles replace or change the databases.
    if (!mayChangeDatabases()) {
        finish();
        return;
    }
    if (!chooseFolder(tr("Locate the source location (drive/directory) of the files."))) return;
    // The transfer shows message boxes and handles events, during which this window may be
    // deleted. The guarded pointer turns null then, and finish() is not called on a dead object.
    QPointer<rcvdfrm> self(this);
    setBusy(true);
    if (gIsMaster)
        collectField();
    else
        readMaster();
    if (self) finish();
}

// The seconds follow the year without a separator: 01:00:05 gives the ending 3605. Two calls
// within one second give the same name, which is why the caller passes it through freeName.
QString rcvdfrm::processedLogName(const QDateTime &when) {
    return when.toString(QStringLiteral("MM-dd-yyyy")) +
           QString::number(when.time().msecsSinceStartOfDay() / 1000);
}

// Expects the log to have been renamed to processed already, because it writes a new file under
// the old log's path. The line numbers must be ascending and not empty, since the last one is
// taken as the highest.
QString rcvdfrm::keepLines(const QString &processed, const QString &log,
                           const std::vector<int> &lines) {
    QFile file(processed);
    QStringList texts;
    // The numbers in lines were counted over readChangeLog's result, so they are applied here to
    // the texts of the same log in the same order.
    if (file.open(QIODevice::ReadOnly)) texts = changeLogTexts(file);
    QByteArray bytes;
    for (int i : lines)
        bytes += texts.value(i).toUtf8() + "\r\n";
    QString error;
    const QString processedName = QFileInfo(processed).fileName();
    // The highest index must lie inside the texts read: with 5 texts, index 5 is refused. A log
    // that could not be opened gives no texts and fails here too. The size is tested first, so a
    // short read never writes a partial log, and error then stays empty and the message names no
    // cause.
    if (texts.size() <= lines.back() || !sys::writeFileDurably(log, bytes, &error)) {
        ui::MsgBox(tr("The lines that were not recorded could not be kept in changed.txt for the "
                      "next collection%1.")
                           .arg(error.isEmpty() ? QString() : QStringLiteral(": ") + error) +
                       '\n' + tr("They remain in the processed log %1.").arg(processedName),
                   ui::vbExclamation + ui::vbOKOnly, tr(" Transfer Failed"));
        return tr("Not recorded, left in %1 = %2").arg(processedName).arg(lines.size());
    }
    return tr("Not recorded, kept in changed.txt for the next collection = ") +
           QString::number(lines.size());
}

bool rcvdfrm::mergeLibraryFolder(const QString &from, const QString &to, QStringList &renamed) {
    const QDir source(from);
    // The field sent no documents or pictures: there is nothing to bring in.
    if (from.isEmpty() || !source.exists()) return true;
    // Creates the missing parent folders as well, and succeeds when the folder is already there.
    if (!QDir().mkpath(to)) return false;
    bool ok = true;
    // Takes the files directly in the folder, hidden ones included, and does not enter subfolders.
    // The order by name makes the numbers given below repeatable.
    for (const QFileInfo &file : source.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString name = file.fileName();
        QString target = to + '/' + name;
        if (QFileInfo::exists(target)) {
            if (digestOf(target) == digestOf(file.absoluteFilePath())) continue;
            // The record's next number: the stem before "~" (or the whole base name).
            const qsizetype tilde = name.lastIndexOf('~');
            // For "12~3.jpg" the stem is "12" and the extension ".jpg"; "plan.doc" has no tilde
            // and gives "plan" and ".doc". A tilde or dot in first place does not count as a
            // separator.
            const qsizetype dot = name.lastIndexOf('.');
            const QString stem = tilde > 0 ? name.left(tilde) : (dot > 0 ? name.left(dot) : name);
            const QString ext = dot > 0 ? name.mid(dot) : QString();
            int n = 0;
            // The highest number is sought over all extensions, so a record's documents share one
            // sequence whatever their type.
            for (const QString &other : QDir(to).entryList({stem + "~*"}, QDir::Files)) {
                // What stands between the tilde and the next dot: "12~4.doc" gives "4". Anything
                // that is not a whole number is passed over.
                const QString rest = other.mid(stem.size() + 1).section('.', 0, 0);
                bool isNumber = false;
                const int k = rest.toInt(&isNumber);
                if (isNumber && k > n) n = k;
            }
            // With "12~1.jpg" and "12~4.doc" present, n is 4 and a differing "12~1.jpg" arrives as
            // "12~5.jpg"; the gap at 2 and 3 is not filled. The test for existence is still
            // needed, because the list above leaves out hidden files and folders of that name.
            do {
                target = to + '/' + stem + '~' + QString::number(++n) + ext;
            } while (QFileInfo::exists(target));
            renamed << name + QStringLiteral(" -> ") + QFileInfo(target).fileName();
        }
        // The copy stands before "&& ok" so that one failed file does not keep the later ones from
        // being tried. QFile::copy does not overwrite, which is why a free target is found first.
        ok = QFile::copy(file.absoluteFilePath(), target) && ok;
    }
    return ok;
}

// Replaces the local database folder as a whole. Every check comes before replaceFolder, so a
// source without databases leaves the present folder as it is.
void rcvdfrm::readMaster() {
    QString source = QDir::fromNativeSeparators(Text1->text().trimmed());
    // With a final slash, QFileInfo::fileName() would be empty and the comparisons with the folder
    // names below would fail. A lone "/" is kept.
    while (source.size() > 1 && source.endsWith('/'))
        source.chop(1);
    if (source.isEmpty()) {
        ui::MsgBox(tr("Source location / directory must") + '\n' +
                       tr("be selected first before transfer."),
                   ui::vbQuestion, tr(" Missing Source"));
        return;
    }
    QString local = QDir::fromNativeSeparators(gDataPathIni);
    // The final slash has to go here as well, or absolutePath() would give the database folder
    // itself instead of its parent.
    while (local.size() > 1 && local.endsWith('/'))
        local.chop(1);
    const QFileInfo localInfo(local);
    const QString parent = localInfo.absolutePath();

    // Nothing may hold a field database open while it is replaced.
    const QDir localDir(local);
    for (const QString &name : localDir.entryList({QStringLiteral("*.mdb")}, QDir::Files))
        db::closeConnectionsTo(localDir.absoluteFilePath(name));

    // What lands in the database folder: a source that is, or holds, a "databases" folder goes
    // into the database folder itself; any other source goes beside it, as the shell copies it.
    QString from, into;
    const QFileInfo sourceInfo(source);
    const QString databasesName = QStringLiteral("databases");
    if (sourceInfo.isDir() &&
        sourceInfo.fileName().compare(databasesName, Qt::CaseInsensitive) == 0) {
        from = sourceInfo.absoluteFilePath() + '/';
        into = local;
    } else if (QFileInfo(source + '/' + databasesName).isDir()) {
        from = source + '/' + databasesName + '/';
        into = local;
    } else {
        from = source;
        into = parent;
    }
    // A source going beside the database folder reaches it only when both folders bear the same
    // name, in any letter case.
    const bool landsInDatabaseFolder =
        into == local ||
        sourceInfo.fileName().compare(localInfo.fileName(), Qt::CaseInsensitive) == 0;
    // At least one .mdb file is required. Without one, replaced stays false and the user gets the
    // failure message.
    const bool anyDatabase =
        landsInDatabaseFolder &&
        !QDir(from).entryList({QStringLiteral("*.mdb")}, QDir::Files).isEmpty();

    // All of the master's files arrive or none: the new folder is the old one with the master's
    // files over it, made beside it and put in its place as one unit; the old folder stays
    // beside the new one.
    const QString keep =
        parent + '/' +
        freeName(parent,
                 localInfo.fileName() + QStringLiteral(".bak-") +
                     QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    // On a computer with no database folder yet there is nothing to carry over, and the new folder
    // holds the received files alone.
    const bool hadFolder = localDir.exists();
    const bool replaced =
        anyDatabase && replaceFolder(
                           local,
                           [&](const QString &staging) {
                               // The local files must go in first: in the reverse order the old
                               // databases would lie over the received ones. Local files that the
                               // master did not send survive this way.
                               return (!hadFolder || copyFolderContents(local, staging)) &&
                                      copyFolderContents(from, staging);
                           },
                           keep);
    if (!replaced) {
        ui::MsgBox(tr("The transfer operation has failed or canceled.") + '\n' +
                       tr("Until successful, you will not have a good set ") + '\n' +
                       tr("of database files. Please check your source ") + '\n' +
                       tr("location (drive / directory) and try again later."),
                   ui::vbCritical, tr(" Transfer Failed"));
        return;
    }
    ui::MsgBox(tr("The transfer operation has been completed."), ui::vbInformation,
               tr(" Completed"));
}

// Collects in fixed phases: find the log, merge its lines, store, bring in the library, fix the
// statuses, rename the log, report. A status is not final before endMerge, so nothing that depends
// on one may move ahead of it.
void rcvdfrm::collectField() {
    QString source = QDir::fromNativeSeparators(Text1->text().trimmed());
    while (source.size() > 1 && source.endsWith('/'))
        source.chop(1);
    gCancelled = false;
    // The folder the send wrote to holds the "databases" folder with the log.
    if (!FileExists(source + QStringLiteral("/changed.txt")) &&
        FileExists(source + QStringLiteral("/databases/changed.txt")))
        source += QStringLiteral("/databases");
    const QString log = source + QStringLiteral("/changed.txt");
    if (!FileExists(log)) {
        ui::MsgBox(tr("The source directory does not seem to contain") + '\n' +
                       tr("field updated data or the changes have been") + '\n' +
                       tr("recorded in the master database. Please check ") + '\n' +
                       tr("your data and source."),
                   ui::vbQuestion, tr(" Field Changes Not Found"));
        gCancelled = true;
        return;
    }
    TaskFrm &wait = ui::Forms::get<TaskFrm>();
    wait.show();
    wait.Label2->setVisible(true);

    // One entry per log line: the report's start of the line and where its status comes from.
    struct Line {
        QString start, time, status;
        int merge = -1;      // index into the engine's statuses
        bool unread = false; // its database could not be read
        bool keep = false;   // offered again at the next collection
    };
    std::vector<Line> lines;
    Scan &engine = ui::Forms::get<Scan>();
    QFile file(log);
    bool lastCancelled = false;
    if (file.open(QIODevice::ReadOnly)) {
        // At least 1, so that an empty log cannot lead to a division by zero in the progress
        // width.
        const double size = double(qMax<qint64>(1, file.size()));
        // The whole log first, so that the engine knows each table's records before it merges
        // the first of them.
        std::vector<qint64> positions;
        // positions runs parallel to the lines read; entry i belongs to line i and drives the
        // progress bar.
        const std::vector<ChangeLine> read = readChangeLog(file, &positions);
        // The log is renamed later, which Windows refuses while the file is still open here.
        file.close();
        std::vector<FieldMerge::Request> requests;
        requests.reserve(read.size());
        for (const ChangeLine &cl : read)
            requests.push_back({cl.module, cl.keyField, cl.keyValue});
        // The engine's calls take the folder by reference and may shorten it, so they get a copy
        // and source stays fit for building paths.
        QString from = source;
        engine.expect(from, std::move(requests));
        for (size_t i = 0; i < read.size(); ++i) {
            const ChangeLine &cl = read[i];
            // A module outside 0 to 12 has no name. The empty name guards the array here and later
            // keeps such a line out of the next log.
            const QString name =
                cl.module >= 0 && cl.module <= 12 ? gModuleNames[cl.module] : QString();
            Line line;
            // Cleared for each line, or one unreadable database would make the following lines
            // look failed too.
            gCancelled = false;
            QString folder = source;
            // One message after the collection tells of every database that could not be read.
            engine.setDB(cl.module, folder, false);
            if (gCancelled) {
                line.status = tr("** Error in reading source database ** ") + kCrLf +
                              tr("Source = ") + source + tr(" (db") + QString::number(cl.module) +
                              tr(".mdb) ") + name + tr(" database.");
                line.unread = true;
                // A line that names no module is no record to offer again.
                line.keep = !name.isEmpty();
            } else {
                engine.replacedata(cl.keyField, cl.keyValue);
                line.start = fit(name, 12) + ' ' + fit(cl.keyValue, 25);
                line.time = cl.timePart;
                // Only the position of the newest status is noted, not its text, because storing
                // the databases can still change it.
                line.merge = int(engine.engine()->statuses().size()) - 1;
            }
            lastCancelled = gCancelled;
            lines.push_back(line);
            // The bar is 4395 wide when full; a line at half of the log's size sets 2197.5.
            if (QPointer<TaskFrm> w(&wait); w)
                w->setProgressWidth(double(positions[i]) / size * 4395);
            ui::DoEvents();
        }
    }
    // Stores the merged databases. The statuses are read after this call, and it runs even when
    // the log could not be opened.
    engine.endMerge();
    WaitSeconds(1);

    QStringList renamed;
    const QString library = QDir::fromNativeSeparators(gDataPathIni);
    // The two folders are independent: a failure in "docs" is told, and "pics" is still tried.
    for (const char *half : {"docs", "pics"}) {
        if (!mergeLibraryFolder(source + '/' + half, library + '/' + half, renamed))
            ui::MsgBox(tr("The document/pictures transfer operation has failed or canceled.") +
                           '\n' + tr("You may have to load them manually to the master computer."),
                       ui::vbCritical, tr(" Transfer Failed"));
    }
    ui::Forms::unload<TaskFrm>();

    // Each status as finally stored; the refused records are offered again.
    int unread = 0;
    std::vector<int> kept;
    FieldMerge *merged = engine.engine();
    for (size_t i = 0; i < lines.size(); ++i) {
        Line &line = lines[i];
        // Lines whose database could not be read have merge at -1 and keep the text set in the
        // loop above.
        if (line.merge >= 0 && merged) line.status = merged->statuses().value(line.merge);
        if (line.status.startsWith(mergestatus::kRefusedPrefix)) line.keep = true;
        if (line.unread) ++unread;
        // Filled in rising order, as keepLines requires of its indexes.
        if (line.keep) kept.push_back(int(i));
    }

    QString keptNote;
    if (!lastCancelled) {
        const QString processed =
            source + '/' + freeName(source, processedLogName(QDateTime::currentDateTime()));
        // The rename has to succeed before keepLines writes, since the new log takes the old one's
        // path and would otherwise overwrite the only full copy.
        if (QFile::rename(log, processed) && !kept.empty())
            keptNote = keepLines(processed, log, kept);
    }
    if (unread > 0)
        ui::MsgBox(tr("%n line(s) of the change log could not be merged: the source database "
                      "they name could not be read.",
                      nullptr, unread) +
                       '\n' +
                       tr("Please check your source location (drive / directory) to make sure "
                          "it contains Kalvo databases. The report names each line."),
                   ui::vbCritical + ui::vbOKOnly, tr(" Transfer Failed"));

    // The report, built once every database is stored, so that each status is final.
    QString report = tr("The following changes from the field were recorded:") + kCrLf + kCrLf;
    report += QStringLiteral("Database     Record                              Field Time       "
                             "     Status") +
              kCrLf + QString(77, '-') + kCrLf;
    // A letter that was never counted reads as 0 in the totals. Lines with other statuses, such as
    // an unreadable database, enter none of the four sums but do count under "Processed".
    std::map<QString, int> counts;
    for (const Line &line : lines) {
        report += line.start + line.time + line.status + kCrLf;
        if (line.status == mergestatus::kNew)
            ++counts["a"];
        else if (line.status == mergestatus::kChanges)
            ++counts["u"];
        else if (line.status == mergestatus::kKept)
            ++counts["k"];
        else if (line.status.startsWith(QStringLiteral("* Refused")))
            ++counts["r"];
    }
    for (const QString &r : renamed)
        report += tr("Library file kept under a new name: ") + r + kCrLf;
    report += tr("Added = ") + QString::number(counts["a"]) + tr("  Updated = ") +
              QString::number(counts["u"]) + tr("  Kept = ") + QString::number(counts["k"]) +
              tr("  Refused = ") + QString::number(counts["r"]) + kCrLf;
    if (!keptNote.isEmpty()) report += keptNote + kCrLf;
    report += kCrLf + tr("Processed = ") + QString::number(lines.size()) + kCrLf;
    Editor &canvas = ui::Forms::get<Editor>();
    canvas.RichTextBox1->setText(report);
    ui::Forms::show(canvas);
}
