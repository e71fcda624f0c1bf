#pragma once
// The print canvas and report preview. Hidden, its boxes hold the documents that are merged and
// printed (RichTextBox1 the main canvas, RichTextBox2 a work box for header templates,
// RichTextBox3 the print engine's footer). Shown modally it is the report preview: the report
// builders fill RichTextBox1 (AppendToEditor, PasteToEditor) and show it; from there the user
// prints, picks a letter or label job of the report, writes the text to a file, continues or
// cancels. Used through its default instance (ui::Forms::get<Editor>()).
#include <QDialog>

class QLabel;
class QLineEdit;
class RuvoXPButton;
namespace rtf {
class RichTextBox;
}

class Editor : public QDialog {
    Q_OBJECT
public:
    explicit Editor(QWidget *parent = nullptr);

    rtf::RichTextBox *RichTextBox1;
    rtf::RichTextBox *RichTextBox2;
    rtf::RichTextBox *RichTextBox3;
    QLineEdit *Text1; // marker: "SUR" while the surrounding-parcel listing uses the canvas
    RuvoXPButton *iPrint;
    RuvoXPButton *iPrint2File;
    RuvoXPButton *iContinue;
    RuvoXPButton *ICancel;
    RuvoXPButton *Command5;
    QLabel *Label1;
    // What the report in the preview is, as its print job is named; empty: "Report".
    QString reportName;

    void iPrint_Click();
    void iPrint2File_Click();
    void iContinue_Click();
    void ICancel_Click();
    void reject() override; // the close box and Escape answer Cancel

private:
    void printCurrentReport();
    // Writes the file whole; false (the user told) when it cannot.
    bool writeTextFile(const QString &path, const QByteArray &bytes);
    void unloadWithListing();
};

// Appends a text (as a rule a line ending in CR LF) at the end of the canvas box RichTextBox1;
// each append costs the length of its own text, not of the canvas.
void AppendToEditor(QString text);
// Inserts a text at the very start of RichTextBox1 and leaves it on the clipboard; the
// selection start is set back to the number it had.
void PasteToEditor(const QString &text);
