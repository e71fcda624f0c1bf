/*
 * Records a saved change in two side files: LogChange appends the line built by ChangeLogLine to
 * one, then stamps the other with the same moment. ChangeLogLine lays out its items through
 * printItem and ends with GeneralDateText. If either write fails, the user sees one message and
 * the caller gets false.
 */
#include "core/changelog.h"

#include "core/apppath.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/userprompt.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

constexpr int kZone = 14;

// After an item the line is filled with blanks up to the next zone start beyond the item's
// last character.
void printItem(QString &line, const QString &item) {
    line += item;
    // Rounds the length up to a multiple of 14: 6 characters give 14 and 15 give 28, while exactly
    // 14 stay 14, so the next item then follows without a blank.
    const int next = (int(line.size()) + kZone - 1) / kZone * kZone;
    line += QString(next - line.size(), ' ');
}

void reportNotLogged();

} // namespace

QString GeneralDateText(const QDateTime &when) {
    // The fixed US English locale keeps the AM/PM text the same whatever the computer's own
    // settings.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(when, "M/d/yyyy h:mm:ss AP");
}

QString ChangeLogLine(const QString &moduleCode, const QString &keyField, const QString &keyValue,
                      const QDateTime &when) {
    QString line;
    printItem(line, moduleCode.trimmed());
    printItem(line, keyField);
    printItem(line, keyValue);
    line += GeneralDateText(when);
    return line;
}

bool LogChange(QString &moduleCode, QString &keyField, QString &keyValue) {
    if (gIsMaster) return true;
    // This changes the caller's string; a value longer than 25 characters is kept whole.
    if (keyValue.size() < 25) keyValue += QString(25 - keyValue.size(), ' ');
    const QDateTime now = QDateTime::currentDateTime();
    QString error; // the message below tells the user
    // The && skips the time stamp when the line could not be appended.
    const bool logged =
        appendSideLine(sideFilePath(gDataPath, "changed.txt"),
                       ChangeLogLine(moduleCode, keyField, keyValue, now)) &&
        writeSideFile(sideFilePath(appPath(), "homebound.txt"), {GeneralDateText(now)}, &error);
    if (!logged) reportNotLogged();
    return logged;
}

namespace {
void reportNotLogged() {
    userPrompt(QCoreApplication::translate("LogChange",
                                           "The record was saved, but the change log could not "
                                           "be written, so this change will not be sent to the "
                                           "master computer. Check that the database folder "
                                           "can be written."),
               ui::vbOKOnly | ui::vbExclamation,
               QCoreApplication::translate("LogChange", " Change Not Logged"));
}
} // namespace
