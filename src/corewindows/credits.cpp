/*
 * Lays out a fixed-size box of credit lines with one default button, which closes it by unloading
 * it through ui::Forms. The labels and the button are children of the dialog and are deleted with
 * it.
 */
#include "corewindows/credits.h"

#include "controls/ruvoxpbutton.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"

#include <QLabel>

credits::credits(QWidget *parent) : QDialog(parent) {
    setWindowTitle(tr("Credits"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(4200), twips(2160));
    const QString lines[] = {tr("Design: the Morvane building-department team"),
                             tr("Programming: the Morvane software team"),
                             tr("Linux edition: the Kalvo developers")};
    // Rows are 360 twips apart, at 240, 600 and 960; the bound 3 must match the number of lines.
    for (int i = 0; i < 3; ++i)
        (new QLabel(lines[i], this))->setGeometry(twips(240, 240 + 360 * i, 3720, 300));
    RuvoXPButton1 = new RuvoXPButton(tr("OK"), this);
    RuvoXPButton1->setGeometry(twips(1560, 1440, 1095, 435));
    RuvoXPButton1->setDefault(true);
    connect(RuvoXPButton1, &RuvoXPButton::Click, this, [this] { ui::Forms::unload(this); });
}
