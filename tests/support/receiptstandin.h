#pragma once
// A receipt window with the boxes the record windows fill before they show it (the received
// from, address, amount, for and reference boxes), registered by a test under "receipt".
#include <QLineEdit>
#include <QWidget>

namespace kalvotest {

class ReceiptStandIn : public QWidget {
public:
    ReceiptStandIn() {
        for (const char *n : {"Text1", "Text2", "Text3", "Text4", "Text7"})
            (new QLineEdit(this))->setObjectName(QString::fromLatin1(n));
    }
    QString box(const char *n) { return findChild<QLineEdit *>(QString::fromLatin1(n))->text(); }
};

} // namespace kalvotest
