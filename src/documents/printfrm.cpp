/*
 * Collects the print settings in a dialog and publishes them through shared globals that the
 * printing code reads afterwards. The constructor fills the controls from those globals and from
 * static margins, and the first show resets the answer globals. Picking a type updates the type
 * globals at once, while margins, orientation and copies are taken over when Print is pressed.
 * Print checks the type first, then corrects the margins, then optionally runs the printer's own
 * dialog, and only then closes. Each way of cancelling goes through reject, which sets gCancelled.
 */
#include "documents/printfrm.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "corewindows/winhelpers.h"
#include "documents/printjobs.h"
#include "platform/print/printer.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

// The zeros lie below every floor in setDefaults, so the first dialog of a run starts with 0.8,
// 0.5, 0.8 and 0.67.
double PrintFrm::rememberedMargins[4] = {0, 0, 0, 0};
QString PrintFrm::rememberedType;

namespace {

QLabel *label(QWidget *parent, const QString &text, const QRect &where) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(where);
    return l;
}

QLineEdit *marginBox(QWidget *parent, const QString &tip, const QRect &where) {
    auto *box = new QLineEdit(parent);
    box->setGeometry(where);
    box->setToolTip(tip);
    return box;
}

// The shortest decimal form without a zero before the point: .8, .67, 1.25, 3.
QString marginText(double inches) {
    // The 'g' format drops trailing zeros, so 0.80 becomes "0.8" and then ".8". For a negative
    // number the zero after the sign goes: "-0.5" becomes "-.5".
    QString s = QString::number(inches, 'g', 7);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

double marginValue(const QString &text) {
    return VbNumberValue(text).value_or(0);
}

} // namespace

PrintFrm::PrintFrm(QWidget *parent) : QDialog(parent) {
    setWindowTitle(tr("  Print"));
    setFixedSize(twips(6180), twips(5160));

    Label2 = label(this, tr("Select Printout Type"), twips(240, 120, 5600, 255));
    Combo2 = new QComboBox(this);
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->setGeometry(twips(240, 400, 5640, 315));
    Combo2->setToolTip(tr(" Select printout type"));
    // Focus in an editable combo lands in its line edit, so both objects are watched.
    Combo2->installEventFilter(this);
    Combo2->lineEdit()->installEventFilter(this);

    Check2 = new QCheckBox(tr("Force Landscape Printing"), this);
    Check2->setGeometry(twips(240, 840, 3000, 315));
    Check1 = new QCheckBox(tr("Allow me to view and edit form"), this);
    Check1->setGeometry(twips(240, 1160, 3400, 315));

    Frame1 = new QGroupBox(tr("  Printer  "), this);
    Frame1->setGeometry(twips(240, 1560, 5640, 975));
    Check3 = new QCheckBox(tr("Let me select before printing"), Frame1);
    Check3->setGeometry(twips(120, 600, 3400, 315));
    Label1 = label(Frame1, QString(), twips(120, 300, 5400, 255));

    Frame2 = new QGroupBox(tr(" Margins "), this);
    Frame2->setGeometry(twips(240, 2640, 3360, 1215));
    label(Frame2, tr("Left:"), twips(120, 330, 700, 255));
    Text3 = marginBox(Frame2, tr(" Left margin in inches"), twips(840, 300, 720, 315));
    label(Frame2, tr("Top:"), twips(1740, 330, 700, 255));
    Text4 = marginBox(Frame2, tr(" Top margin in inches"), twips(2460, 300, 720, 315));
    label(Frame2, tr("Right:"), twips(120, 750, 700, 255));
    Text5 = marginBox(Frame2, tr(" Right margin in inches"), twips(840, 720, 720, 315));
    label(Frame2, tr("Bottom:"), twips(1740, 750, 700, 255));
    Text6 = marginBox(Frame2, tr(" Bottom margin in inches"), twips(2460, 720, 720, 315));

    Label3 = label(this, tr("Default Font Size:"), twips(3840, 2760, 2000, 255));
    Combo1 = new QComboBox(this);
    Combo1->setGeometry(twips(3840, 3060, 1200, 315));
    for (int size : {8, 9, 10, 11, 12, 14})
        Combo1->addItem(QString::number(size));

    iPrint = new RuvoXPButton(tr(" Print"), this);
    iPrint->setGeometry(twips(240, 4080, 1815, 495));
    ICancel = new RuvoXPButton(tr(" Cancel"), this);
    ICancel->setGeometry(twips(2175, 4080, 1815, 495));
    RuvoXPButton1 = new RuvoXPButton(tr(" Set report default header"), this);
    RuvoXPButton1->setGeometry(twips(4110, 4080, 1935, 495));

    connect(iPrint, &RuvoXPButton::Click, this, &PrintFrm::iPrint_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &PrintFrm::ICancel_Click);
    connect(RuvoXPButton1, &RuvoXPButton::Click, this, &PrintFrm::RuvoXPButton1_Click);
    connect(Combo2, &QComboBox::editTextChanged, this, &PrintFrm::typeChanged);
    connect(Combo2, &QComboBox::activated, this, &PrintFrm::typeClicked);
    for (QLineEdit *box : {Text3, Text4, Text5, Text6})
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            // checkMargins rewrites its argument, so it gets a local copy, and the corrected text
            // is put back into the box.
            QString text = box->text();
            box->setText(checkMargins(text));
        });

    setDefaults();
    // gPrintTypes is read from index 1, and at most 15 entries are listed: a count of 20 still
    // shows 15.
    const int count = qBound(0, gPrintTypeCount, 15);
    for (int i = 1; i <= count; ++i)
        Combo2->addItem(gPrintTypes[i]);
    // Adding the first item to an empty combo selects it. Selection and text are cleared so that
    // the user has to choose, as iPrint_Click refuses a blank type.
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(QString());
    SetComboDropHeight(this, Combo2, count);
}

void PrintFrm::setDefaults() {
    gFooterOn = true;
    Label1->setText(print::Printer::instance().DeviceName());
    // A remembered margin below its floor is replaced, others are kept. A left margin of 0.5
    // passes the 0.2 floor and stays, while a bottom margin of 0.5 comes back as 0.67, because
    // 0.67 is both floor and default there.
    double *m = rememberedMargins;
    if (m[0] < 0.2) m[0] = 0.8;
    if (m[2] < 0.2) m[2] = 0.8;
    if (m[1] < 0.4) m[1] = 0.5;
    if (m[3] < 0.67) m[3] = 0.67;
    Text3->setText(marginText(m[0]));
    Text4->setText(marginText(m[1]));
    Text5->setText(marginText(m[2]));
    Text6->setText(marginText(m[3]));
    // Combo1 is not editable, so this works only because 9 is among the sizes added in the
    // constructor.
    Combo1->setCurrentText(QStringLiteral("9"));
}

void PrintFrm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Only the first show resets the answer globals; hiding and showing the same dialog again
    // keeps what was chosen.
    if (activated_) return;
    activated_ = true;
    iPrint->setFocus();
    ui::SetMousePointer(ui::vbDefault);
    gLabelsOK = false;
    gCopies = 1;
    // A single type needs no pick. Setting the text runs typeChanged but not typeClicked, so the
    // index has to be set here as well.
    if (gPrintTypeCount == 1) {
        Combo2->setEditText(gPrintTypes[1]);
        gPrintTypeIndex = 1;
    }
    gCancelled = false;
}

bool PrintFrm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Combo2 || watched == Combo2->lineEdit()) {
        // Getting the focus drops the list down, unless it is already open. Opening the list takes
        // the focus away with the popup reason, and hiding it on that event would close it at
        // once. The event itself is passed on to the base class in each case.
        if (event->type() == QEvent::FocusIn && !Combo2->view()->isVisible())
            Combo2->showPopup();
        else if (event->type() == QEvent::FocusOut &&
                 static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            Combo2->hidePopup();
    }
    return QDialog::eventFilter(watched, event);
}

void PrintFrm::typeChanged(const QString &text) {
    // Runs for typed text as well as for picks. The prefix test is case-sensitive; "roster" is the
    // name for which query::DoMemoForm prints the canvas without loading a template.
    rememberedType = text;
    if (text.startsWith(QLatin1String("Ros"))) gTemplateFile = QStringLiteral("roster");
}

void PrintFrm::typeClicked(int index) {
    rememberedType = Combo2->itemText(index);
    // The combo counts from 0 and gPrintTypes from 1, so the third row gives index 3.
    gPrintTypeIndex = index + 1;
    // Types beginning with "ID " lock the margins and the font size. iPrint_Click then skips the
    // correction of the disabled boxes but still reads their values.
    if (rememberedType.startsWith(QLatin1String("ID "))) {
        for (QWidget *w : {static_cast<QWidget *>(Text3), static_cast<QWidget *>(Text4),
                           static_cast<QWidget *>(Text5), static_cast<QWidget *>(Text6),
                           static_cast<QWidget *>(Combo1)})
            w->setEnabled(false);
    }
}

QString PrintFrm::checkMargins(QString &margin) {
    // Blank or unreadable text counts as 0 and becomes "0.5", and "4" becomes "3". Text within the
    // range, such as "1.25", is returned just as typed.
    const double inches = marginValue(margin);
    if (inches < 0.5)
        margin = QStringLiteral("0.5");
    else if (inches > 3)
        margin = QStringLiteral("3");
    return margin;
}

void PrintFrm::iPrint_Click() {
    const QString type = Combo2->currentText();
    // This test comes before any setting is published. The dialog stays open after the message,
    // with gCancelled True until a later press succeeds.
    if (type.trimmed().isEmpty()) {
        ui::MsgBox(tr("You must select a report type from the pop down list prior to proceeding."),
                   ui::vbOKOnly);
        gCancelled = true;
        return;
    }
    gCancelled = false;
    gPreviewEdit = Check1->isChecked();
    print::Printer &printer = print::Printer::instance();
    printer.setOrientation(Check2->isChecked() ? print::vbPRORLandscape : print::vbPRORPortrait);
    gFooterOn = true;
    // Upper case lets the first-letter choice for inspections further down ignore how the type was
    // typed.
    gPrintType = type.trimmed().toUpper();

    // A box still holding what was typed is corrected as when it loses the focus.
    QLineEdit *boxes[4] = {Text3, Text4, Text5, Text6};
    for (int i = 0; i < 4; ++i) {
        if (!boxes[i]->isEnabled()) continue;
        QString text = boxes[i]->text();
        boxes[i]->setText(checkMargins(text));
    }
    // The values are read back after the correction, so the globals and the next dialog get the
    // same numbers the boxes now show.
    for (int i = 0; i < 4; ++i)
        rememberedMargins[i] = marginValue(boxes[i]->text());
    // The array runs left, top, right, bottom, so the top margin is element 1 and the left one
    // element 0.
    gMarginTop = rememberedMargins[1];
    gMarginLeft = rememberedMargins[0];
    gMarginRight = rememberedMargins[2];
    gMarginBottom = rememberedMargins[3];

    // The margins and the type are already published here. Backing out of the printer dialog
    // therefore returns to this dialog with the corrected margins remembered.
    if (Check3->isChecked()) {
        if (!printer.showSetupDialog(this)) {
            gCancelled = true; // the dialog stays open
            return;
        }
        ui::DoEvents();
        // Every copy is a job of its own, so the printer itself prints one of each.
        gCopies = qMax(1, printer.Copies());
        printer.setCopies(1);
        ui::DoEvents();
    }

    // The first letter of the type picks the job: "INSPECTION" would run PrintInspRep and "DETAIL"
    // PrintInspDetail, while C opens the checklist form. Other letters start nothing here, and the
    // dialog closes as usual.
    if (gModule == Module::Inspections) {
        const QChar first = gPrintType.isEmpty() ? QChar() : gPrintType[0];
        if (first == u'I')
            RunPrintJob(QStringLiteral("BInspections.PrintInspRep"));
        else if (first == u'R')
            RunPrintJob(QStringLiteral("BInspections.PrintComplaint"));
        else if (first == u'D')
            RunPrintJob(QStringLiteral("BInspections.PrintInspDetail"));
        else if (first == u'C')
            ui::Forms::show(ui::Forms::byName(QStringLiteral("checklist")));
    }
    ui::DoEvents();
    // Set once more because a job or the pending events may have changed the shared flag since it
    // was cleared above.
    gCancelled = false;
    accept();
}

void PrintFrm::ICancel_Click() {
    reject();
}

void PrintFrm::reject() {
    // Set before the base class closes the dialog, so the answer is in place when the caller
    // resumes. ICancel_Click relies on this and sets nothing itself.
    gCancelled = true;
    QDialog::reject();
}

void PrintFrm::RuvoXPButton1_Click() {
    ui::Forms::showModal(ui::Forms::byName(QStringLiteral("HeaderFrm")));
}
