// The side-file reader and the start-up reading of Kalvo.ini on any bytes. The input is
// Kalvo.ini and every side file read with it (def.txt, the next-number files, sblversion.txt,
// fees.txt, clist.txt, browser.txt, Inspectors.txt, bins.txt, oins.txt). Never a crash or a
// hang; the lines read hold no line end; a Kalvo.ini that cannot be used is replaced by the
// default lines. The data folder that line 1 names is kept inside the scratch folder, as the
// reading writes the next-number files there.
#include "fuzzsupport.h"

#include "core/apppath.h"
#include "core/globals.h"
#include "core/preferences.h"
#include "core/sidefiles.h"

#include <QDir>
#include <QFile>

namespace {

const char *const kDataFiles[] = {"pnb.txt",        "inb.txt",        "anb.txt",  "cnb.txt",
                                  "vnb.txt",        "sblversion.txt", "fees.txt", "clist.txt",
                                  "Inspectors.txt", "bins.txt",       "oins.txt"};

QString dataFolder() {
    return fuzz::scratch() + "/databases";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::start();
    QDir().mkpath(dataFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString sidePath = fuzz::scratch() + "/side.txt";
    fuzz::writeFile(sidePath, input);
    if (const auto lines = readSideFile(sidePath)) {
        for (const QString &line : *lines)
            fuzz::check(!line.contains(u'\n') && !line.contains(u'\r'), "a line holds a line end");
    }

    // Kalvo.ini with its first line pointing into the scratch folder when it names a folder.
    QByteArray ini = input;
    const qsizetype end = ini.indexOf('\n');
    const QByteArray first = ini.left(end < 0 ? ini.size() : end);
    if (!first.trimmed().isEmpty() && first.trimmed() != "\r")
        ini.replace(0, first.size(), dataFolder().toUtf8());
    fuzz::writeFile(fuzz::scratch() + "/Kalvo.ini", ini);
    for (const char *name : kDataFiles)
        fuzz::writeFile(dataFolder() + "/" + name, input);
    fuzz::writeFile(fuzz::scratch() + "/def.txt", input);
    fuzz::writeFile(fuzz::scratch() + "/browser.txt", input);

    QString path = fuzz::scratch() + "/Kalvo.ini";
    ReadIniFile(path);
    const auto after = readSideFile(fuzz::scratch() + "/Kalvo.ini");
    fuzz::check(after && after->size() >= 15, "Kalvo.ini is left unusable");
    if (QDir(gDataPath).absolutePath() == QDir(dataFolder()).absolutePath()) {
        ReadInspectorsList();
        ReadInspectionCodes();
        QString code = QString::fromUtf8(input.left(8));
        InspCodeText(code);
    }
    ReadBrowserFile();
    fuzz::endInput();
    return 0;
}
