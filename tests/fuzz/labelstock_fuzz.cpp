// The label stock reader on any bytes: the label dialog loads the input as the stock file of
// its first kind (description, sheet picture, labels across and down, label size, sheet
// offsets, gaps), shows its summary, and a click on the sheet picture picks a start cell.
// Never a crash or a hang.
#include "fuzzsupport.h"

#include "core/apppath.h"
#include "core/globals.h"
#include "documents/labelfrm.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

namespace {

LabelFrm *dialog = nullptr;

QString labels() {
    return fuzz::scratch() + "/labels";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::start();
    QDir().mkpath(labels());
    fuzz::writeFile(labels() + "/catalog.txt", "1\r\nFuzzed stock\r\nstock.txt\r\n");
    QImage sheet(120, 160, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    sheet.save(labels() + "/sheet.bmp");
    dialog = new LabelFrm;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::writeFile(labels() + "/stock.txt",
                    QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    dialog->List1_Click(0);
    for (const QPoint at : {QPoint(0, 0), QPoint(700, 900), QPoint(-30, 100000)})
        dialog->Picture1_Click(at.x(), at.y());
    for (QLineEdit *box : {dialog->Text3, dialog->Text4}) {
        QString margin = box->text();
        dialog->checkMargins(margin);
    }
    fuzz::endInput();
    return 0;
}
