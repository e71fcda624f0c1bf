#pragma once
// The printouts a municipality adds to a record window's print dialog: a list file in the forms
// folder (the permit window's pcustom.txt) holding the count, then a name line and a template
// line per printout.
#include <QList>
#include <QString>
#include <QStringList>

// A printout the municipality added: the name offered and its template in the forms folder.
struct CustomPrintout {
    QString name;
    QString file;
};

// At most eight custom entries fit after the seven fixed ones (the list ends at entry 15).
inline constexpr int kMaxCustomPrintouts = 8;

// The entries of the list file in the folder (none when the file is missing or its first line
// is no number), with a line per problem found: more entries than fit, a file that ends early,
// a template named outside the folder (that entry is left out).
struct CustomPrintoutList {
    QList<CustomPrintout> entries;
    QStringList problems;
};
// maxEntries: how many fit after the window's fixed types.
CustomPrintoutList ReadCustomPrintouts(const QString &formsFolder, const QString &listFile,
                                       int maxEntries = kMaxCustomPrintouts);

// The template file of the last custom entry whose name in upper case equals the type handed
// back by the print dialog; empty when none does.
QString customTemplateFor(const QList<CustomPrintout> &entries, const QString &printType);
