#pragma once
// Shows the change notes crev.htm of the updater's folder.
#include <QDialog>

class QPushButton;
class QTextBrowser;

namespace updater {

class browse : public QDialog {
    Q_OBJECT
public:
    explicit browse(QWidget *parent = nullptr);
    QTextBrowser *web;
    QPushButton *Command1;
};

} // namespace updater
