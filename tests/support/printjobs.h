#pragma once
// What the print tests share: the print jobs so far, the text of what was printed since, and
// the print dialog answered with a printout type. Header only: the test programs that use it
// link the documents layer.
#include "documents/pdftext.h"
#include "documents/printfrm.h"
#include "platform/print/printer.h"
#include "platform/ui/testhooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStringList>

namespace kalvotest {

inline int printJobCount() {
    return int(print::Printer::instance().jobFiles().size());
}

// The text (blanks simplified) of every page of the jobs printed since `before` jobs.
inline QStringList pagesPrintedSince(int before) {
    return pdftext::simplifiedPages(print::Printer::instance().jobFiles().mid(before));
}

// The text of each job printed since `before` jobs, its pages joined by form feeds.
inline QStringList jobsPrintedSince(int before) {
    QStringList texts;
    for (const QString &job : print::Printer::instance().jobFiles().mid(before)) {
        QStringList pages;
        for (const pdftext::Page &p : pdftext::pages(job))
            pages << p.text.simplified();
        texts << pages.join('\f');
    }
    return texts;
}

// Answers the next print dialog: the printout type picked, the view-and-edit box as given, and
// Print pressed.
inline void answerPrintDialog(const QString &type, bool edit = false) {
    ui::TestHooks::answerModal([type, edit](QWidget &d) {
        auto &f = static_cast<PrintFrm &>(d);
        f.Combo2->setCurrentText(type);
        f.Check1->setChecked(edit);
        f.iPrint_Click();
    });
}

} // namespace kalvotest
