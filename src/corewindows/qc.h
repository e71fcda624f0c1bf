#pragma once
// Asks how many test records to create: gQCCount is the count as typed. The close box gives no
// count (an empty text).
#include "corewindows/smalldialog.h"

class qc : public SmallDialog {
    Q_OBJECT

public:
    explicit qc(QWidget *parent = nullptr);

    QLineEdit *Text1;
    QPushButton *Command1; // Create

protected:
    void closeBoxAnswer() override;
};
