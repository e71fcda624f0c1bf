/*
 * Builds the receipt dialog in code and turns its boxes into a printed or editable receipt. The
 * Print button copies four boxes into the shared gReceiptLines and the tick into gPreviewEdit,
 * then printreceipt loads receipt.rtf into the first box of the shared Editor form. From there the
 * text is either merged and opened in the editor pad, or handed to PrintDocument. The lines have
 * to be stored before printreceipt runs, because it takes nothing but the number of copies from
 * the dialog itself.
 */
#include "fees/receipt.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/money.h"
#include "core/sidefiles.h"
#include "corewindows/winhelpers.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "documents/notepadfrm.h"
#include "documents/templatemerge.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(twips(left, top, width, 255));
    return l;
}

TextBox *box(QWidget *parent, const char *name, int left, int top, int width, int limit,
             int height = 285) {
    auto *b = new TextBox(parent, height > 285);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twips(left, top, width, height));
    b->setMaxLength(limit);
    return b;
}

} // namespace

receipt::receipt(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("receipt"));
    setWindowTitle(tr("   General Receipt"));
    // The fixed height of 4200 is what keeps Text7, placed at 5000, out of sight; a taller dialog
    // would uncover it.
    setFixedSize(twips(7200), twips(4200));
    label(this, tr("Received From:"), 120, 150, 1300);
    Text1 = box(this, "Text1", 1440, 120, 3400, 34);
    label(this, tr("Date:"), 5040, 150, 500);
    Text6 = box(this, "Text6", 5580, 120, 1400, 11);
    label(this, tr("Address:"), 120, 570, 1300);
    Text2 = box(this, "Text2", 1440, 540, 5540, 80);
    label(this, tr("For:"), 120, 990, 1300);
    Text4 = box(this, "Text4", 1440, 960, 3400, 80, 1200);
    label(this, tr("Amount:"), 5040, 990, 800);
    Text3 = box(this, "Text3", 5880, 960, 1100, 7);
    label(this, tr("Number of Copies:"), 5040, 1440, 1500);
    Text5 = box(this, "Text5", 6600, 1410, 380, 1);
    Check1 = new QCheckBox(tr("Allow me to view and edit receipt"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(twips(1440, 2280, 3600, 255));
    iPrint = new RuvoXPButton(tr(" Print"), this);
    iPrint->setObjectName(QStringLiteral("iPrint"));
    iPrint->setGeometry(twips(3600, 3000, 1500, 420));
    ICancel = new RuvoXPButton(tr(" Cancel"), this);
    ICancel->setObjectName(QStringLiteral("ICancel"));
    ICancel->setGeometry(twips(5400, 3000, 1500, 420));
    // The record reference lies below the visible area.
    Text7 = box(this, "Text7", 120, 5000, 3000, 0, 570);
    connect(iPrint, &RuvoXPButton::Click, this, &receipt::iPrint_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &receipt::ICancel_Click);
    // Comes last because it writes into Text5 and Text6, which must exist by then.
    Form_Load();
}

void receipt::Form_Load() {
    Text6->setText(QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")));
    Text5->setText(QStringLiteral("1"));
}

void receipt::ICancel_Click() {
    ui::Forms::unload(this);
}

// Unloading waits until printreceipt is back, since that still reads Text5. The dialog goes away
// even when the template could not be read.
void receipt::iPrint_Click() {
    gPreviewEdit = Check1->isChecked();
    gReceiptLines[1] = Text7->text();
    gReceiptLines[2] = Text6->text();
    gReceiptLines[3] = Text3->text();
    gReceiptLines[4] = Text4->text();
    printreceipt();
    ui::Forms::unload(this);
}

void receipt::printreceipt() {
    records::WaitWindow wait;
    wait.setMessage(tr("Printing to default printer..."));
    wait.setProgress(0);
    Editor &canvas = ui::Forms::get<Editor>();
    // The Editor form is shared, so text left by an earlier document is cleared from all three
    // boxes first.
    for (rtf::RichTextBox *b : {canvas.RichTextBox1, canvas.RichTextBox2, canvas.RichTextBox3}) {
        b->setText(QString());
        b->setSelStart(0);
    }
    rtf::RichTextBox &body = *canvas.RichTextBox1;
    const QString path = sideFilePath(gFormsPath, QStringLiteral("receipt.rtf"));
    if (!QFileInfo(path).isFile() || !body.LoadFile(path)) {
        ui::MsgBox(
            tr("The receipt form %1 could not be read.").arg(QDir::toNativeSeparators(path)) +
                QLatin1Char('\n') + tr("Nothing was printed."),
            ui::vbExclamation);
        // Leaves before the margins and gCopies are touched, so a missing template changes
        // neither.
        return;
    }
    body.setSelStart(int(body.Text().size()));
    gMarginTop = gMarginBottom = gMarginLeft = gMarginRight = 0.8;
    WaitSeconds(1);
    // The copies box counts by its leading whole number; a text not starting with one is 0.
    const int copies = int(Money::leadingNumber(Text5->text()).units() / Money::Scale);
    // The copies box plays no part here: the receipt is merged and shown once, and gCopies stays
    // as it was.
    if (gPreviewEdit) {
        MergeCodes(body);
        ShowInEditorPad(body);
        return;
    }
    gCopies = copies;
    // With 0 copies, as from an empty box, nothing is sent to the printer.
    if (copies > 0) PrintDocument(body, tr("Receipt"));
}
