/*
 * Holds the parts that the period pickers share. A derived dialog builds its controls with
 * monthList, yearBox and choiceList; domonth then records the calling window and runs the dialog,
 * and Enter reaches the derived confirm through an event filter. The month list is used without a
 * null test, so a derived dialog must call monthList before it is shown, and yearBox before
 * periodGiven is used.
 */
#include "corewindows/perioddialog.h"

#include "core/globals.h"
#include "core/vbformat.h"
#include "corewindows/windowglobals.h"
#include "platform/sys/clock.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

int PeriodYear(const QString &typed) {
    return sys::fullYear(ToInt(Val(typed.trimmed())));
}

PeriodDialog::PeriodDialog(const QString &caption, int widthTwips, int heightTwips, QWidget *parent)
    : SmallDialog(caption, widthTwips, heightTwips, parent) {}

void PeriodDialog::domonth(QWidget *caller) {
    // Set before showModal, which does not return until the dialog has closed, since confirm needs
    // the caller while the dialog is still up.
    gCallerForm = caller;
    ui::Forms::showModal(*this);
}

QComboBox *PeriodDialog::choiceList(const QRect &where, const QStringList &entries) {
    auto *list = new QComboBox(this);
    list->setEditable(true);
    // Typed text stays in the edit field and is not added to the entries when Enter is pressed.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setGeometry(where);
    list->addItems(entries);
    // Adding entries may have selected the first one, so the selection is removed. "<select>" must
    // be set afterwards, because changing the index rewrites the edit text.
    list->setCurrentIndex(-1);
    list->setEditText(QStringLiteral("<select>"));
    return list;
}

QStringList PeriodDialog::permitTypes() {
    return {tr("New"), tr("Addition"), tr("Alteration"), tr("Demolition"), tr("Repair")};
}

QStringList PeriodDialog::permitUses() {
    return {tr("Dwelling"), tr("Commercial"), tr("Res Multi"), tr("Haz Occup"),
            tr("IG Pool"),  tr("AG Pool"),    tr("Deck"),      tr("Shed"),
            tr("Sewer"),    tr("Driveway"),   tr("Garage"),    tr("Solid Fuel Device"),
            tr("Elevator"), tr("Alarm"),      tr("Electric")};
}

QComboBox *PeriodDialog::monthList(int left, int top) {
    label(tr("Please select desired month:"), left, top, 2800, 255);
    months_ = new QComboBox(this);
    months_->setGeometry(twips(left, top + 270, 1215, 315));
    months_->setToolTip(tr(" Select month or 'year' for all"));
    for (const char *m : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
                          "Nov", "Dec", "YEAR"})
        months_->addItem(QString::fromLatin1(m));
    months_->setCurrentIndex(-1);
    months_->installEventFilter(this);
    label(tr("(\"YEAR\" for the entire year)"), left, top + 600, 2800, 255);
    return months_;
}

QLineEdit *PeriodDialog::yearBox(int left, int top) {
    label(tr("Year:"), left, top, 600, 255);
    year_ = new QLineEdit(gYear, this);
    year_->setGeometry(twips(left + 600, top - 30, 855, 315));
    year_->setToolTip(tr(" Select year"));
    year_->installEventFilter(this);
    return year_;
}

QString PeriodDialog::monthNumber() const {
    // The list counts from 0, so "Jan" at index 0 gives "1", "YEAR" at 12 gives "13" and no
    // selection at -1 gives "0".
    return QString::number(months_->currentIndex() + 1);
}

bool PeriodDialog::periodGiven() const {
    return months_->currentIndex() >= 0 && !year_->text().trimmed().isEmpty();
}

void PeriodDialog::showEvent(QShowEvent *e) {
    SmallDialog::showEvent(e);
    // The preselection runs on the first showing only, so a later show event does not overwrite a
    // month already picked.
    if (activated_) return;
    activated_ = true;
    const int m = gMonth.toInt();
    // A gMonth of "3" selects index 2, "Mar"; text that is not a number converts to 0 and leaves
    // the list unselected.
    if (m >= 1 && m <= 12) months_->setCurrentIndex(m - 1);
    months_->setFocus();
}

bool PeriodDialog::eventFilter(QObject *watched, QEvent *event) {
    if ((watched == months_ || watched == year_) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirm(false);
            // The key is consumed here, so Enter does not also go on to press a default button.
            return true;
        }
    }
    return SmallDialog::eventFilter(watched, event);
}
