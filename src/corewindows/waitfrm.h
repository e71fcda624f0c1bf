#pragma once
// The start-up wait window: "Establishing connection with database..." and a picture, shown for
// a second after the login.
#include <QWidget>

class QLabel;

class waitfrm : public QWidget {
    Q_OBJECT
public:
    explicit waitfrm(QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *Image1;
};
