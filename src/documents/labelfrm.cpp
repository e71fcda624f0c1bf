/*
 * Picks the label stock and the place on the sheet for a label job, and passes both on through the
 * label globals. The constructor builds the boxes and reads the catalogue into List1 and
 * gLabelFiles; the first showing selects the first kind. Selecting a kind runs List1_Click, which
 * fills the geometry globals and the offset boxes, and Picture1_Click relies on that geometry to
 * turn a click into a row and column. Print copies the boxes into the globals last, so offsets
 * edited by the user replace those of the stock.
 */
#include "documents/labelfrm.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/vbformat.h"
#include "documents/labels.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

#include <cmath>

namespace {

QLineEdit *numberBox(QWidget *parent, const QRect &where, const char *pattern) {
    auto *box = new QLineEdit(parent);
    box->setGeometry(where);
    // Keys other than these characters are discarded as they are typed.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), box));
    return box;
}

QString shortNumber(double value) {
    return QString::number(value, 'g', 7);
}

int wholeNumber(double value) {
    return int(std::lround(value));
}

} // namespace

LabelFrm::LabelFrm(QWidget *parent) : SmallDialog(tr(" Labels"), 6900, 4560, parent) {
    label(tr("Label stock:"), 120, 120, 3000, 255);
    List1 = new QListWidget(this);
    List1->setGeometry(twips(120, 390, 3000, 1470));
    Text5 = new QPlainTextEdit(this);
    Text5->setReadOnly(true);
    Text5->setGeometry(twips(120, 1980, 3000, 735));
    label(tr("Start at row:"), 120, 2880, 1300, 255);
    Text2 = numberBox(this, twips(1440, 2850, 600, 315), "[0-9]*");
    label(tr("Column:"), 2160, 2880, 700, 255);
    Text1 = numberBox(this, twips(2880, 2850, 600, 315), "[0-9]*");
    label(tr("Top offset:"), 120, 3300, 1300, 255);
    Text4 = numberBox(this, twips(1440, 3270, 600, 315), "[0-9.]*");
    label(tr("Left offset:"), 2070, 3300, 800, 255);
    Text3 = numberBox(this, twips(2880, 3270, 600, 315), "[0-9.]*");
    Picture1 = new QLabel(this);
    Picture1->setGeometry(twips(3360, 120, 1800, 2250));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setToolTip(tr(" Click on the label where printing starts"));
    Picture1->installEventFilter(this);
    command3 = push(tr(" Print"), 3360, 3900, 1500, 435);
    command2 = push(tr(" Cancel"), 5040, 3900, 1500, 435);

    connect(List1, &QListWidget::currentRowChanged, this, &LabelFrm::List1_Click);
    for (QLineEdit *box : {Text3, Text4})
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            // checkMargins rewrites its argument, so it gets a copy of the text.
            QString text = box->text();
            box->setText(checkMargins(text));
        });
    connect(command3, &RuvoXPButton::Click, this, &LabelFrm::command3_Click);
    connect(command2, &RuvoXPButton::Click, this, [this] { answer(true); });

    readCatalogue();
}

void LabelFrm::readCatalogue() {
    for (QString &file : gLabelFiles)
        file.clear();
    const auto lines = readSideFile(sideFilePath(labelsFolder(), QStringLiteral("catalog.txt")));
    // -1 stands for a missing or empty catalogue, 0 for one that lists no kinds; at most 10 kinds
    // are taken. With "2" on the first line, kind 1 is at indexes 1 and 2 of lines and kind 2 at 3
    // and 4, so five lines are needed.
    const int count = lines && !lines->isEmpty() ? qMin(10, ToInt(Val(lines->at(0)))) : -1;
    bool whole = count >= 0;
    for (int k = 1; k <= count; ++k) {
        // Lines 2k and 2k + 1 (1-based) name kind k and its definition file.
        if (2 * k >= lines->size()) {
            whole = false; // the file ends before its last kind
            break;
        }
        List1->addItem(lines->at(2 * k - 1));
        gLabelFiles[k] = lines->at(2 * k).trimmed();
    }
    if (!whole)
        ui::MsgBox(tr("Label definition file not found. A default label will be created."),
                   ui::vbOKOnly);
    // Also for a catalogue of no kinds, so that the dialog always has a stock to offer.
    if (List1->count() == 0) {
        List1->addItem(QString::fromUtf8(kBuiltInStockName));
        gLabelFiles[1] = QString::fromLatin1(kBuiltInStockFile);
    }
}

void LabelFrm::showEvent(QShowEvent *e) {
    SmallDialog::showEvent(e);
    if (activated_) return;
    activated_ = true;
    // setCurrentRow(0) sends no currentRowChanged when row 0 is current already, so the stock is
    // then loaded by a direct call.
    if (List1->currentRow() == 0)
        List1_Click(0);
    else
        List1->setCurrentRow(0);
    gCopies = 1;
    Text2->setText(QStringLiteral("1"));
    Text1->setText(QStringLiteral("1"));
    Text2->setEnabled(!gLabelJob);
    Text1->setEnabled(!gLabelJob);
}

// A row of -1, sent when the list has no current row, is turned away here. Row 0 is kind 1 in
// gLabelFiles. A file name that is not plain, or a file that cannot be read, leads to the built-in
// stock.
void LabelFrm::List1_Click(int index) {
    if (index < 0 || index >= 10) return;
    const QString file = gLabelFiles[index + 1];
    const auto lines =
        IsPlainFileName(file) ? readSideFile(sideFilePath(labelsFolder(), file)) : std::nullopt;
    QString description;
    if (lines) {
        auto line = [&](int n) { return n <= lines->size() ? lines->at(n - 1) : QString(); };
        description = line(1);
        const QString picture = line(2).trimmed();
        gLabelPicture = picture + QStringLiteral(".bmp");
        gLabelsAcross = ToInt(Val(line(3)));
        gLabelsDown = ToInt(Val(line(4)));
        gLabelHeight = Val(line(5));
        gLabelWidth = Val(line(6));
        gLabelTop = Val(line(7));
        gLabelLeft = Val(line(8));
        gLabelGapX = Val(line(9));
        gLabelGapY = Val(line(10));
        // Only a picture inside the labels folder is opened.
        const QPixmap sheet = IsPlainFileName(gLabelPicture)
                                  ? QPixmap(sideFilePath(labelsFolder(), gLabelPicture))
                                  : QPixmap();
        if (!sheet.isNull()) {
            Picture1->setPixmap(sheet);
            Picture1->resize(sheet.size());
        }
    } else {
        setBuiltInStock();
        description = QString::fromUtf8(kBuiltInStockName);
    }
    // setText sends no editingFinished, so the stock's offsets appear as they are: the built-in
    // left offset shows 0.2, although checkMargins would make it 0.4.
    Text4->setText(shortNumber(gLabelTop));
    Text3->setText(shortNumber(gLabelLeft));
    Text5->setPlainText(description + u'\n' + QString::number(gLabelsAcross) + tr(" across,") +
                        QString::number(gLabelsDown) + tr(" down,") + shortNumber(gLabelHeight) +
                        QStringLiteral(" x ") + shortNumber(gLabelWidth));
}

bool LabelFrm::eventFilter(QObject *watched, QEvent *event) {
    // A QLabel has no signal for a plain click, so the press is caught here. Its position is in
    // pixels of the label, while the cell arithmetic is in twips.
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        Picture1_Click(pixelsToTwips(at.x()), pixelsToTwips(at.y()));
        return true;
    }
    return SmallDialog::eventFilter(watched, event);
}

// Example: a picture of 1800 by 2250 twips with 3 labels across and 10 down has cells of 600 by
// (2250 - 170) / 10 = 208 twips. A click at 700, 500 gives column 700 / 600 + 1 = 2 and row (500 -
// 75) / 208 + 1 = 3.
void LabelFrm::Picture1_Click(int x, int y) {
    // A stock without cells (0 across or down) has nothing to pick.
    if (gLabelJob || gLabelsAcross <= 0 || gLabelsDown <= 0) return;
    const int cellWidth = wholeNumber(double(pixelsToTwips(Picture1->width())) / gLabelsAcross);
    const int cellHeight =
        wholeNumber(double(pixelsToTwips(Picture1->height()) - 170) / gLabelsDown);
    // A tiny picture or a very fine grid can round a cell to 0, which would divide by zero below.
    if (cellWidth <= 0 || cellHeight <= 0) return;
    const int column = x / cellWidth + 1;
    // The cell height leaves out 170 twips, so a click near the bottom edge can count one row too
    // many: y = 2240 in the example gives 2165 / 208 + 1 = 11, cut to 10.
    const int row = qMin((y - 75) / cellHeight + 1, gLabelsDown);
    Text1->setText(QString::number(column));
    Text2->setText(QString::number(row));
}

// Text within the range is returned as typed; "0.25" becomes "0.4" and "5" becomes "3".
QString LabelFrm::checkMargins(QString &margin) {
    const double inches = Val(margin);
    if (inches < 0.4)
        margin = QStringLiteral("0.4");
    else if (inches > 3)
        margin = QStringLiteral("3");
    return margin;
}

void LabelFrm::command3_Click() {
    gLabelsOK = true;
    gCancelled = false;
    // Not checked against the grid here; LabelSheet::start brings the cell onto it when the job
    // starts.
    gLabelRow = ToInt(Val(Text2->text()));
    gLabelCol = ToInt(Val(Text1->text()));
    gLabelTop = Val(Text4->text());
    gLabelLeft = Val(Text3->text());
    finish();
}
