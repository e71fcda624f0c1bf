/*
 * Lets the user pick a category and a type, turns the two into a file name and shows that
 * checklist, filled in with values, in the shared Editor form. Choosing a category refills the
 * type list from a text file of the data folder, so the category has to be picked first. Both
 * boxes hold the kSelect placeholder until then, and printing is refused while either still does.
 * The dialog hides the print dialog when it appears; Cancel brings it back. gCancelled tells the
 * rest of the program that nothing was printed.
 */
#include "inspections/checklist.h"

#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "corewindows/winhelpers.h"
#include "documents/editor.h"
#include "documents/plugvars.h"
#include "inspections/inspectioncodes.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/formwidgets.h"
#include "records/waitwindow.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>

using inspections::kSelect;

checklist::checklist(QWidget *parent)
    : SmallDialog(QStringLiteral("            ") + tr("Select Inspection Category and Type"), 5400,
                  2700, parent) {
    setObjectName(QStringLiteral("checklist"));
    auto *frame1 = new QGroupBox(tr(" Inspection Category "), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(twips(120, 120, 5040, 720));
    Combo1 = records::formComboBox(frame1, QStringLiteral("Combo1"), 120, 300, 4800);
    Combo1->setToolTip(tr(" Inspection category"));
    Combo1->addItems({QStringLiteral("BLDG"), QStringLiteral("OTHER")});
    auto *frame2 = new QGroupBox(tr(" Inspection Type"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setGeometry(twips(120, 960, 5040, 720));
    Combo2 = records::formComboBox(frame2, QStringLiteral("Combo2"), 120, 300, 4800);
    Combo2->setToolTip(tr(" Inspection type"));
    for (QComboBox *c : {Combo1, Combo2}) {
        // The placeholder is not an item of either list, so setCurrentText can show it in an
        // editable box but not in a fixed one.
        c->setCurrentText(kSelect);
        c->installEventFilter(this);
    }
    Command3 = push(tr(" Print"), 2400, 1860, 1320, 420);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command2 = push(tr(" Cancel"), 3840, 1860, 1320, 420);
    Command2->setObjectName(QStringLiteral("Command2"));
    // activated fires for a choice by the user and not for setCurrentText, so setting the
    // placeholder does not refill the types. It also fires when the same category is picked again,
    // which resets the type.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command3, &RuvoXPButton::Click, this, &checklist::Command3_Click);
    connect(Command2, &RuvoXPButton::Click, this, &checklist::Command2_Click);
    gCopies = 1;
}

void checklist::showEvent(QShowEvent *event) {
    SmallDialog::showEvent(event);
    raise();
    // Set again at each showing, because the form may be shown more than once after it is built.
    gCopies = 1;
    if (QWidget *print = ui::Forms::find(QStringLiteral("PrintFrm"))) print->hide();
}

// Puts the placeholder back into a box that was emptied by hand, so Command3_Click can test for
// kSelect alone. The event itself is passed on.
bool checklist::eventFilter(QObject *watched, QEvent *event) {
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        (watched == Combo1 || watched == Combo2)) {
        auto *box = static_cast<QComboBox *>(watched);
        if (box->currentText().trimmed().isEmpty()) box->setCurrentText(kSelect);
    }
    return SmallDialog::eventFilter(watched, event);
}

void checklist::Combo1_Click() {
    Combo2->clear();
    fillTypeList();
    // Filling an empty combo box selects its first item, which would pass for a choice of the
    // user, so the placeholder is put back after the fill.
    Combo2->setCurrentText(kSelect);
}

// Adds to the list without clearing it, which is left to the caller. A category other than BLDG,
// in any case, gets the list of OTHER.
void checklist::fillTypeList() {
    const bool building = Combo1->currentText().toUpper() == QLatin1String("BLDG");
    Combo2->addItems(inspections::readTypeList(sideFilePath(
        gDataPath, building ? QStringLiteral("bins.txt") : QStringLiteral("oins.txt"))));
}

QString checklist::checklistFile(const QString &category, const QString &typeEntry) {
    // "BLDG" with "12 Footing" gives "B12.rtf"; with "5 Roof" the first two characters are "5 ",
    // which trimmed give "B5.rtf".
    const QString name = category.left(1) + typeEntry.left(2).trimmed() + QStringLiteral(".rtf");
    return IsPlainFileName(name) ? name : QString();
}

void checklist::Command3_Click() {
    if (Combo1->currentText() == kSelect || Combo2->currentText() == kSelect) {
        ui::MsgBox(tr("You must select Inspection Category") + QStringLiteral("\n") +
                       tr("and Inspection Type first."),
                   ui::vbOKOnly + ui::vbInformation, tr(" Checklist"));
        gCancelled = true;
        return;
    }
    {
        // Lives in a block of its own, so that the wait window is gone before the dialog unloads
        // itself.
        records::WaitWindow wait;
        wait.setMessage(tr("Getting Checklist..."));
        WaitSeconds(1);
        Editor &canvas = ui::Forms::get<Editor>();
        // The Editor form is shared, so text from an earlier document is removed from all three
        // boxes first.
        for (rtf::RichTextBox *box :
             {canvas.RichTextBox1, canvas.RichTextBox2, canvas.RichTextBox3}) {
            box->setText(QString());
            box->setSelStart(0);
        }
        const QString name = checklistFile(Combo1->currentText(), Combo2->currentText());
        const QString path = name.isEmpty()
                                 ? QString()
                                 : sideFilePath(appPath() + QStringLiteral("/checklist"), name);
        rtf::RichTextBox &body = *canvas.RichTextBox1;
        // Tested in this order so that LoadFile sees just an existing file; a refused name, a
        // missing file and a failed load all end in the same message, and the preview is not
        // shown.
        if (!path.isEmpty() && QFileInfo(path).isFile() && body.LoadFile(path)) {
            PlugVars(body);
            body.setSelStart(int(body.Text().size()));
            ui::DoEvents();
            ui::Forms::unload(QStringLiteral("TaskFrm"));
            body.setSelStart(0);
            ui::Forms::show(canvas);
            ui::DoEvents();
            WaitSeconds(1);
        } else {
            wait.setMessage(tr("Checklist not found."));
        }
        WaitSeconds(3);
    }
    ui::Forms::unload(this);
}

void checklist::Command2_Click() {
    gCancelled = true;
    ui::Forms::show(ui::Forms::byName(QStringLiteral("PrintFrm")));
    ui::Forms::unload(this);
}
