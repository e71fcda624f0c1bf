#pragma once
// The common dialogs: open, save, folder, font and printer. Each answers nullopt (or false)
// for Cancel, so callers tell Cancel apart from OK. Under test hooks the answers come from the
// test's queue (testhooks.h).
#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <optional>

class QFontDialog;
class QPrinter;
class QWidget;

namespace ui {

struct FileDialogOptions {
    QString title;
    // Either the classic form "Text files (*.txt)|*.txt|All files|*.*" or Qt's "A (*.a);;B (*.b)".
    QString filter;
    int filterIndex = 1;           // 1-based, as in the classic form
    QString initialDir;            // empty: the current folder
    QString fileName;              // proposed name
    bool fileMustExist = true;     // open dialog
    bool confirmOverwrite = false; // save dialog
    QString defaultSuffix;         // save dialog: added when the name has none ("rtf")
};

// Full path of the file picked, or nullopt on Cancel.
std::optional<QString> openFileName(QWidget *parent, const FileDialogOptions &options);
std::optional<QString> saveFileName(QWidget *parent, const FileDialogOptions &options);
// Folder picked, or nullopt on Cancel.
std::optional<QString> folderName(QWidget *parent, const QString &prompt,
                                  const QString &startDir = {});
// Font picked, or nullopt on Cancel.
std::optional<QFont> pickFont(QWidget *parent, const QFont &initial, const QString &title = {});
// The font dialog with effects: the font with its strikeout and underline, and the text colour.
// A dialog started on a font without a family gives a font without a family back unless the
// user picked one. nullopt on Cancel.
struct FontChoice {
    QFont font;
    QColor color;
};
std::optional<FontChoice> pickFontAndColor(QWidget *parent, const FontChoice &initial,
                                           const QString &title = {});
// Qt's font dialog moves its style list by itself when the user picks another family (to
// Oblique, Bold, ...): the guard watches the style boxes, and unless the user chose a style
// there, the font handed back keeps the weight and slant the dialog started with.
class FontStyleGuard : public QObject {
public:
    FontStyleGuard(QFontDialog &dialog, const QFont &initial);
    QFont chosen(QFont font) const;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFont initial_;
    bool styleChosen_ = false;
};
// Colour picked, starting from the initial colour, or nullopt on Cancel.
std::optional<QColor> pickColor(QWidget *parent, const QColor &initial, const QString &title = {});
// Lets the user choose the printer and copies; true on OK (the printer is then set up).
bool pickPrinter(QWidget *parent, QPrinter &printer, const QString &title = {});

// Turns the classic "desc|pattern|desc|pattern" filter into Qt's ";;" form (Qt's form passes).
QString qtFilter(const QString &filter);

} // namespace ui
