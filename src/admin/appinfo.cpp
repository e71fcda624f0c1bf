/*
 * Gathers the application report's lines in one list, in the order they take in the file, from
 * globals, stored settings, the disk class and library load checks, then writes the list with a
 * single call. The system report goes through the same function.
 */
#include "admin/appinfo.h"

#include "admin/clsmaininfo.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "core/sidefiles.h"
#include "corewindows/winhelpers.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("AppInfo", text);
}

QString setting(const QString &name) {
    return ReadSetting(QStringLiteral("Kalvo"), QStringLiteral("Settings"), name,
                       QStringLiteral("NI"));
}

// One viewer line: the libraries the document viewer draws with stand for the old viewer's
// control, its picture library and its PDF plug-in.
QString viewerLine(const char *library, const QString &what) {
    // Only the library decides the outcome; the second argument is just a label. "libQt6Gui.so.6"
    // with "DLL" gives "Document Viewer DLL registered properly" when it loads.
    return CanLoadDll(QLatin1String(library))
               ? tr("Document Viewer ") + what + tr(" registered properly")
               : tr("Document Viewer ") + what + tr(" failed to register");
}

} // namespace

void WriteAppInfoReport() {
    QStringList lines;
    lines << gMuniName << tr("PC Name ") + GetPCName()
          << tr("Application executable ") + setting(QStringLiteral("AE"))
          << tr("Path where executable resides ") + setting(QStringLiteral("EP"))
          << tr("Base directory for Databases ") + gDataPath
          << tr("Base directory for     Forms ") + gFormsPath;
    clsMainInfo info;
    // Zero is within the accepted range, so this call cannot throw. With no disk found the three
    // texts below are empty and their lines keep only the labels.
    info.setCurrentDrive(0);
    lines << tr("HD Model ") + info.GetModelNumber() << tr("HD Ser # ") + info.GetSerialNumber()
          << tr("HD Firmw ") + info.GetFirmwareRevision();
    lines << viewerLine("libQt6PdfWidgets.so.6", tr("ocx"))
          << viewerLine("libQt6Gui.so.6", tr("DLL")) << viewerLine("libQt6Pdf.so.6", tr("plugin"))
          << tr("Current User ") + gUserName << QString(42, QLatin1Char('='))
          << QString(42, QLatin1Char('='));
    QString ignored;
    writeSideFile(sideFilePath(appPath(), QStringLiteral("appinfo.txt")), lines, &ignored);
}

void WriteSystemInfoReport() {
    WriteAppInfoReport();
}
