#pragma once
// The hidden helper window whose DoMemoForm loads a template by name (gTemplateFile) into the
// canvas box RichTextBox1 of Editor: names beginning "LAB" (any case) from the program folder's
// labels folder, others from its forms folder; "roster" prints the canvas as it stands. A
// missing "lab.rtf" gives the built-in label template; another missing template is reported
// and nothing is loaded. The busy pointer stays on after a load, for the caller to reset.
#include <QWidget>

class query : public QWidget {
    Q_OBJECT
public:
    explicit query(QWidget *parent = nullptr);

    void DoMemoForm();
};
