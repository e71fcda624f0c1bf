/*
 * Runs the common dialogs and reduces their results to a value or a Cancel. Each picker first
 * looks at TestHooks::active(): if set, it describes the dialog in an Asked record and takes the
 * answer from the hooks, and no dialog is shown. Otherwise it fills a Qt dialog from the caller's
 * options and blocks until the user closes it. Opening and saving share fileDialog(), which passes
 * the filter through qtFilter(); pickFontAndColor() builds its own window and leaves the style to
 * FontStyleGuard.
 */
#include "platform/ui/commondialog.h"

#include "platform/ui/testhooks.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPageLayout>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {
namespace {

Asked question(Asked::Kind kind, const FileDialogOptions &o) {
    Asked q;
    q.kind = kind;
    q.title = o.title;
    q.filter = o.filter;
    q.defaultText = o.fileName;
    q.initialDir = o.initialDir;
    return q;
}

std::optional<QString> fileDialog(QWidget *parent, const FileDialogOptions &o, bool save) {
    if (TestHooks::active()) {
        const auto answer =
            TestHooks::takeText(question(save ? Asked::SaveFile : Asked::OpenFile, o));
        // The answer is an optional within an optional; an empty one at either level comes back as
        // nullopt, the same as Cancel.
        return answer ? *answer : std::nullopt;
    }
    QFileDialog dialog(parent, o.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // ExistingFile makes the dialog refuse names that do not exist; saving needs AnyFile, since
    // the file is usually new.
    dialog.setFileMode(save || !o.fileMustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!save) dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !o.confirmOverwrite);
    if (!o.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(o.defaultSuffix);
    dialog.setDirectory(o.initialDir.isEmpty() ? QDir::currentPath() : o.initialDir);
    const QStringList filters = qtFilter(o.filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The index counts from 1: 2 selects filters[1]. An index outside the list, such as 0,
        // leaves the dialog's own choice.
        if (o.filterIndex >= 1 && o.filterIndex <= filters.size())
            dialog.selectNameFilter(filters[o.filterIndex - 1]);
    }
    // Comes after setDirectory(), so that a bare name is proposed in that folder.
    if (!o.fileName.isEmpty()) dialog.selectFile(o.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::cleanPath(dialog.selectedFiles().constFirst());
}

} // namespace

QString qtFilter(const QString &filter) {
    if (!filter.contains(QLatin1Char('|'))) return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Walks in pairs: "Text files (*.txt)|*.txt|All files|*.*" becomes "Text files (*.txt);;All
    // files (*.*)". A last part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Qt reads the patterns from the parentheses, separated by blanks.
        const QString desc = parts[i].section(QLatin1Char('('), 0, 0).trimmed();
        // "*.jpg;*.png" becomes "*.jpg *.png".
        const QString patterns = parts[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
        // With no description the patterns serve as the label too. Both values go into one arg()
        // call, so a "%2" inside a description is not taken for a place to fill.
        out << QStringLiteral("%1 (%2)").arg(desc.isEmpty() ? patterns : desc, patterns);
    }
    return out.join(QStringLiteral(";;"));
}

std::optional<QString> openFileName(QWidget *parent, const FileDialogOptions &options) {
    return fileDialog(parent, options, false);
}

std::optional<QString> saveFileName(QWidget *parent, const FileDialogOptions &options) {
    return fileDialog(parent, options, true);
}

std::optional<QString> folderName(QWidget *parent, const QString &prompt, const QString &startDir) {
    if (TestHooks::active()) {
        Asked q;
        q.kind = Asked::Folder;
        q.prompt = prompt;
        q.title = prompt;
        q.initialDir = startDir;
        const auto answer = TestHooks::takeText(q);
        return answer ? *answer : std::nullopt;
    }
    const QString dir = QFileDialog::getExistingDirectory(parent, prompt, startDir);
    // Qt answers Cancel with an empty string, which must not reach cleanPath() and the caller as a
    // folder.
    if (dir.isEmpty()) return std::nullopt;
    return QDir::cleanPath(dir);
}

std::optional<QFont> pickFont(QWidget *parent, const QFont &initial, const QString &title) {
    if (TestHooks::active()) {
        Asked q;
        q.kind = Asked::Font;
        q.title = title;
        q.defaultText = initial.toString();
        const auto answer = TestHooks::takeFont(q);
        return answer ? *answer : std::nullopt;
    }
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent, title);
    // On Cancel getFont() still returns a font, the initial one, so only ok tells the two cases
    // apart.
    if (!ok) return std::nullopt;
    return font;
}

std::optional<QColor> pickColor(QWidget *parent, const QColor &initial, const QString &title) {
    if (TestHooks::active()) {
        Asked q;
        q.kind = Asked::Color;
        q.title = title;
        q.defaultText = initial.name();
        const auto answer = TestHooks::takeColor(q);
        return answer ? *answer : std::nullopt;
    }
    const QColor color = QColorDialog::getColor(initial, parent, title);
    if (!color.isValid()) return std::nullopt;
    return color;
}

// The dialog is the parent and so deletes the guard. The boxes are found by their position among
// the dialog's children, so this depends on how Qt builds its font dialog.
FontStyleGuard::FontStyleGuard(QFontDialog &dialog, const QFont &initial)
    : QObject(&dialog), initial_(initial) {
    // The dialog's boxes in their order: family, style, size.
    const QList<QListView *> lists = dialog.findChildren<QListView *>();
    const QList<QLineEdit *> edits = dialog.findChildren<QLineEdit *>();
    // With fewer boxes than expected nothing is watched, and chosen() then keeps the initial
    // weight and slant.
    if (lists.size() >= 2) {
        lists[1]->installEventFilter(this);
        // Mouse presses on a list arrive at its viewport and key presses at the list itself, so
        // both are watched.
        lists[1]->viewport()->installEventFilter(this);
    }
    if (edits.size() >= 2) edits[1]->installEventFilter(this);
}

// A press counts as a choice even if the style stays the same. The result is false so that the
// dialog still handles the event.
bool FontStyleGuard::eventFilter(QObject *, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        styleChosen_ = true;
    return false;
}

QFont FontStyleGuard::chosen(QFont font) const {
    if (styleChosen_) return font;
    // A style name overrides weight and slant when Qt matches a font, so it has to go first. If
    // the dialog started at weight 400 and moved to Bold (700) with a new family, the font goes
    // back to 400.
    font.setStyleName(QString());
    font.setWeight(initial_.weight());
    font.setItalic(initial_.italic());
    return font;
}

std::optional<FontChoice> pickFontAndColor(QWidget *parent, const FontChoice &initial,
                                           const QString &title) {
    if (TestHooks::active()) {
        Asked q;
        q.kind = Asked::Font;
        q.title = title;
        q.defaultText = initial.font.toString();
        const auto answer = TestHooks::takeFontAndColor(q);
        if (!answer || !*answer) return std::nullopt;
        const auto &[font, color] = **answer;
        // A test may leave the colour invalid to keep the initial one.
        return FontChoice{font, color.isValid() ? color : initial.color};
    }
    // Qt's font dialog has no colour: it is embedded beside a colour button.
    QDialog dialog(parent);
    dialog.setWindowTitle(title.isEmpty() ? QObject::tr("Font") : title);
    auto *fonts = new QFontDialog(initial.font, &dialog);
    fonts->setOptions(QFontDialog::NoButtons);
    // A QFontDialog is a window of its own by default; these flags turn it into an ordinary child
    // that the layout can place.
    fonts->setWindowFlags(Qt::Widget);
    const auto *style = new FontStyleGuard(*fonts, initial.font);
    // Qt shows some family even when the initial font names none; it is remembered here to tell
    // later whether the user changed it.
    const QString shownFamily = fonts->currentFont().family();
    QColor color = initial.color.isValid() ? initial.color : QColor(Qt::black);
    auto *colorButton = new QPushButton(QObject::tr("Colour..."), &dialog);
    // Holds color by reference, as does the click handler below; both run only while this function
    // waits in exec().
    auto showColor = [colorButton, &color] {
        QPixmap swatch(16, 16);
        swatch.fill(color);
        colorButton->setIcon(QIcon(swatch));
    };
    showColor();
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&] {
        const QColor picked = QColorDialog::getColor(color, &dialog);
        // An invalid colour means that the inner dialog was cancelled, so the earlier colour
        // stays.
        if (picked.isValid()) color = picked;
        showColor();
    });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    auto *row = new QHBoxLayout;
    row->addWidget(colorButton);
    row->addStretch();
    row->addWidget(buttons);
    layout->addLayout(row);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QFont font = style->chosen(fonts->currentFont());
    // If the dialog started without a family and showed "Sans", a result of "Sans" is cleared to
    // no family again, while "Serif" is kept.
    if (initial.font.family().isEmpty() && font.family() == shownFamily) font.setFamilies({});
    return FontChoice{font, color};
}

bool pickPrinter(QWidget *parent, QPrinter &printer, const QString &title) {
    if (TestHooks::active()) {
        Asked q;
        q.kind = Asked::Printer;
        q.title = title;
        q.defaultText = printer.printerName();
        const std::optional<PrinterAnswer> answer = TestHooks::takePrinter(q);
        // The printer is left untouched on this path, as the settings are applied only after an
        // OK.
        if (!answer || !answer->ok) return false;
        // An empty name keeps the printer that was set before.
        if (!answer->printerName.isEmpty()) printer.setPrinterName(answer->printerName);
        printer.setCopyCount(answer->copies);
        printer.setPageOrientation(answer->landscape ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait);
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    if (!title.isEmpty()) dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ui
