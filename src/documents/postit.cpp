/*
 * Runs a small window in which a read-only label and a hidden edit box share one rectangle, so
 * showing the box covers the label. The parcel key and owner arrive in hidden line edits, and the
 * override button passes them with the edited text to the data form. Both exits leave their
 * outcome in gCancelled, which the caller reads after the dialog closes.
 */
#include "documents/postit.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "data/mdb.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace {

QLineEdit *hiddenBox(QWidget *parent) {
    auto *box = new QLineEdit(parent);
    box->hide();
    return box;
}

} // namespace

Postit::Postit(QWidget *parent) : SmallDialog(QString(), 4200, 4320, parent) {
    Label1 = label(QString(), 240, 240, 3720, 2880);
    Text1 = new QPlainTextEdit(this);
    Text1->setGeometry(twips(240, 240, 3720, 2880));
    Text1->hide();
    noteEdit = push(tr("Edit"), 240, 3360, 1095, 495, tr(" Edit notes"));
    NoteOveride =
        push(tr("Continue (Override)"), 1410, 3360, 1455, 495, tr(" Continue and write changes"));
    NoteCancel = push(tr("Cancel Action"), 2940, 3360, 1095, 495, tr(" Cancel changes"));
    Pass1 = hiddenBox(this);
    Pass2 = hiddenBox(this);
    Pass3 = hiddenBox(this);
    // A "USER" reads the notes only.
    noteEdit->setEnabled(!gIsUserOnly);

    connect(noteEdit, &RuvoXPButton::Click, this, &Postit::noteEdit_Click);
    connect(NoteOveride, &RuvoXPButton::Click, this, &Postit::NoteOveride_Click);
    connect(NoteCancel, &RuvoXPButton::Click, this, &Postit::NoteCancel_Click);
}

void Postit::paintEvent(QPaintEvent *e) {
    // A yellow note with a darker folded corner.
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFF, 0xF3, 0x8A));
    const int fold = twips(360);
    const QPoint corner(width(), height());
    // The fold is the triangle between the bottom right corner and the points one fold length left
    // of it and above it. The base class paints last, so its drawing lands on top of the yellow.
    p.setBrush(QColor(0xE6, 0xD2, 0x5A));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({corner - QPoint(fold, 0), corner - QPoint(0, fold), corner}));
    SmallDialog::paintEvent(e);
}

void Postit::noteEdit_Click() {
    if (gIsUserOnly) return;
    Text1->show();
    // A blank label leaves Text1 as the caller prepared it.
    if (!Label1->text().trimmed().isEmpty()) Text1->setPlainText(Label1->text());
    Text1->moveCursor(QTextCursor::End);
    Text1->setFocus();
}

void Postit::NoteOveride_Click() {
    gCancelled = false;
    // isVisibleTo asks whether noteEdit_Click has shown the box, whatever the state of the window
    // itself. Without editing, the override only closes the dialog and nothing is written.
    if (Text1->isVisibleTo(this) && !gIsUserOnly) {
        const QString notes = Text1->toPlainText();
        Pass3->setText(notes);
        gPassText = notes;
        mdb::get().SBLUpdate(Pass1->text(), Pass2->text(), notes);
    }
    finish();
}

void Postit::NoteCancel_Click() {
    Text1->hide();
    answer(true);
}
