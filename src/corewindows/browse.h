#pragma once
// The built-in browser window: shows the local page gBrowserPath (contact.htm, crev.htm) and
// hands a web address to the desktop's browser. No answer.
#include "corewindows/smalldialog.h"

class QTextBrowser;
class QUrl;

class browse : public SmallDialog {
    Q_OBJECT

public:
    explicit browse(QWidget *parent = nullptr);

    QTextBrowser *web;
    QPushButton *Command1; // Continue

    // Shows a local page, or opens a web address in the desktop's browser.
    void navigate(const QString &target);

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeBoxAnswer() override {}

private:
    void followLink(const QUrl &url);
};
