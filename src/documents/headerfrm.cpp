/*
 * Lets the user edit one RTF document, the report header, and keeps its file and gHeaderRTF in
 * step. A showing reads the file into the box and takes the box into gHeaderRTF; OK writes the
 * file first and the global after it, while Cancel changes neither. The toolbar, the font lists
 * and the box come from RichTextKit; the window places them and adds its two buttons.
 */
#include "documents/headerfrm.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QToolBar>

QString HeaderFilePath() {
    return sideFilePath(gFormsPath, QStringLiteral("gTitle.rtf"));
}

HeaderFrm::HeaderFrm(QWidget *parent) : QDialog(parent), RichTextKit(this, Kind::Header) {
    setWindowTitle(tr(" Define Header"));
    setFixedSize(twips(8740), twips(4800));
    Toolbar1->setGeometry(twips(0, 0, 5600, 420));
    Combo1->setGeometry(twips(5640, 45, 2100, 330));
    Combo2->setGeometry(twips(7800, 45, 840, 330));
    Label10 =
        new QLabel(tr("Create a header that you would like to show up on your reports:"), this);
    Label10->setGeometry(twips(50, 520, 8640, 285));
    RichTextBox1->setGeometry(twips(50, 840, 8640, 2880));
    Label2 = new QLabel(
        tr("Note: Header can also be customized just prior to printing if desired."), this);
    Label2->setGeometry(twips(50, 3780, 8640, 285));
    Command1 = new RuvoXPButton(tr("OK"), this);
    Command1->setGeometry(twips(5280, 4170, 1575, 435));
    Command2 = new RuvoXPButton(tr("Cancel"), this);
    Command2->setGeometry(twips(7020, 4170, 1575, 435));
    connect(Command1, &RuvoXPButton::Click, this, &HeaderFrm::Command1_Click);
    connect(Command2, &RuvoXPButton::Click, this, &HeaderFrm::Command2_Click);
}

// Shown modally, the window is activated when it is shown; the header is read then, and not at
// later activations, so coming back from another program keeps the edits.
void HeaderFrm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void HeaderFrm::Form_Activate() {
    RichTextBox1->resize(twips(8640), RichTextBox1->height());
    RichTextBox1->setFocus();
    // The window follows the box: 8640 twips of box and 100 of border make the 8740 set in the
    // constructor.
    setFixedWidth(RichTextBox1->width() + twips(100));
    Loadheader();
    BuildFontList();
}

void HeaderFrm::Loadheader() {
    const QString path = HeaderFilePath();
    if (QFileInfo(path).isFile()) RichTextBox1->LoadFile(path);
    // Taken from the box even when no file was found, so gHeaderRTF starts out equal to what the
    // box shows.
    gHeaderRTF = RichTextBox1->TextRTF();
    SelChange();
}

void HeaderFrm::Command1_Click() {
    const QString path = HeaderFilePath();
    // The file comes before gHeaderRTF: after a failed write the global still holds the former
    // header, and the return skips accept().
    if (!RichTextBox1->SaveFile(path)) {
        ui::MsgBox(
            tr("The report header could not be saved to %1.").arg(QDir::toNativeSeparators(path)) +
                u'\n' + RichTextBox1->lastError(),
            ui::vbExclamation, windowTitle());
        return;
    }
    gHeaderRTF = RichTextBox1->TextRTF();
    accept();
}

void HeaderFrm::Command2_Click() {
    reject();
}

// Index 1 does the same as OK, so it closes the window too once the file is written; other indexes
// do nothing here.
void HeaderFrm::fileCommand(int index) {
    if (index == 1) Command1_Click();
}
