#pragma once
// Who designed and programmed the system.
#include <QDialog>

class RuvoXPButton;

class credits : public QDialog {
    Q_OBJECT

public:
    explicit credits(QWidget *parent = nullptr);

    RuvoXPButton *RuvoXPButton1; // closes the box
};
