#pragma once
// The login help: who gives out user names, and the first account's user ID of a new
// installation (never its password). Any key, click or loss of focus unloads it.
#include <QWidget>

class QLabel;

class pswhelp : public QWidget {
    Q_OBJECT

public:
    explicit pswhelp(QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *Label2; // the first account's user ID

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool wasActive_ = false;
};
