/*
 * Asks how many records to create and leaves the count in gQCCount as the text typed, without
 * converting or checking it. Creating the records is left to the code that reads it.
 */
#include "corewindows/qc.h"

#include "core/globals.h"
#include "platform/ui/twips.h"

#include <QLineEdit>
#include <QPushButton>

qc::qc(QWidget *parent) : SmallDialog(tr("Quality Control"), 4200, 2280, parent) {
    label(tr("Create and load records automatically."), 240, 180, 3700, 300);
    label(tr("Create how many records?"), 240, 600, 3700, 300);
    label(tr("Count:"), 240, 1050, 900, 300);
    Text1 = new QLineEdit(this);
    Text1->setGeometry(twips(1200, 1020, 1200, 330));
    Command1 = command(tr("Create"), 2760, 1500, 1095, 375);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] {
        gQCCount = Text1->text();
        finish();
    });
}

// An empty count stands for the close box; pressing Create with an empty box leaves the same
// value.
void qc::closeBoxAnswer() {
    gQCCount = QString();
}
