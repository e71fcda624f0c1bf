#pragma once
// The printouts a municipality adds to a record window's print dialog: a list file in the forms
// folder (pcustom.txt of the permit window, zcustom.txt of the zoning window) holding the count,
// then a name line and a template line per printout.
#include <QList>
#include <QString>
#include <QStringList>

// A printout the municipality added: the name offered and its template in the forms folder.
struct CustomPrintout {
    QString name;
    QString file;
};

// The entries of the list file in the folder, at most limit of them (none when the file is
// missing or its first line is no number), with a line per problem found: more entries than
// fit, a file that ends early, a template named outside the folder (that entry is left out).
struct CustomPrintoutList {
    QList<CustomPrintout> entries;
    QStringList problems;
};
CustomPrintoutList ReadCustomPrintouts(const QString &formsFolder, const QString &listFile,
                                       int limit);

// The template file of the last custom entry whose name in upper case equals the type handed
// back by the print dialog; empty when none does.
QString customTemplateFor(const QList<CustomPrintout> &entries, const QString &printType);

// The print dialog over the fixed types, then the custom entries (the list's problems told
// first); false when the clerk cancels it. gPrintType holds the type picked.
bool offerPrintouts(const QStringList &fixed, const CustomPrintoutList &custom);
// The label dialog of the label type, its template "lab.rtf"; false when the clerk cancels it.
bool labelChosen();
