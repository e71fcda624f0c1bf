/*
 * Checks a shown window as a user meets it and drives it with simulated clicks and keys. collect()
 * flattens the widget tree into visible controls; reachFaults() compares their places in window
 * coordinates, looks for cut captions and empty buttons, and asks whether a click lands. clickAt()
 * uses the same click point and hit test, and the typing and list helpers go through it, giving
 * false when the control can't be reached. The window must be on screen first, which showForUser()
 * sees to. The caption reader is shared by the whole test program and supplies captions for
 * controls that aren't Qt's own.
 */
#include "support/reach.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>

namespace kalvotest {

namespace {

// One reader serves the whole test program, held in a function-local static so that it exists at
// the first call. It is empty until setCaptionReader() fills it, so each caller tests it before
// calling.
CaptionReader &captionReader() {
    static CaptionReader reader;
    return reader;
}

// Gives a caption as drawn, without the marks for shortcut keys. A doubled ampersand stands for a
// real one, so it is parked as character 1 while the single ones are removed: "&Save && Close"
// becomes "Save & Close".
QString plain(QString text) {
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

// Qt's own controls that are drawn as one, whatever child widgets they keep inside.
bool isWholeControl(const QWidget *w) {
    // A QScrollArea derives from QAbstractScrollArea but is a container for other controls, so it
    // must be ruled out before the list below accepts it.
    if (qobject_cast<const QScrollArea *>(w)) return false;
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLabel *>(w) ||
           qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QAbstractScrollArea *>(w) ||
           qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QProgressBar *>(w) ||
           qobject_cast<const QCalendarWidget *>(w) || qobject_cast<const QTabBar *>(w) ||
           qobject_cast<const QMenuBar *>(w) || qobject_cast<const QStatusBar *>(w);
}

bool hasVisibleChildren(const QWidget *w) {
    for (const QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!c->isWindow() && c->isVisible()) return true;
    return false;
}

// The visible controls of a window: the leaves of its tree of panels, frames, group boxes,
// tab pages and scroll areas.
void collect(QWidget *parent, QList<QWidget *> &out) {
    for (QWidget *c : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (c->isWindow() || !c->isVisible() || c->width() <= 0 || c->height() <= 0) continue;
        // Wholly beyond the edge of its window: out of sight (a window sized to show part of
        // its controls in a state), so not a control the user meets. One cut away by its page
        // or frame inside the window is a fault.
        if (!QRect(c->mapTo(c->window(), QPoint(0, 0)), c->size()).intersects(c->window()->rect()))
            continue;
        // Goes straight to the widget scrolled inside the area, so the area's viewport and scroll
        // bars are not counted as controls.
        if (auto *area = qobject_cast<QScrollArea *>(c)) {
            if (area->widget()) collect(area->widget(), out);
            continue;
        }
        if (!isWholeControl(c) && hasVisibleChildren(c)) {
            // A group box goes on the list along with its contents, because its title can be cut;
            // other panels are passed through. A panel without visible children ends in the else
            // branch and counts as a control.
            if (qobject_cast<QGroupBox *>(c)) out << c;
            collect(c, out);
        } else {
            out << c;
        }
    }
}

// The part of a label its text takes, in the label's coordinates; the whole label for a
// picture; an empty rect for a label without text (a line or a box).
QRect labelInk(const QLabel *label) {
    if (!label->pixmap().isNull()) return label->rect();
    const QString text = label->text();
    if (text.trimmed().isEmpty()) return {};
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    if (label->wordWrap() || Qt::mightBeRichText(text)) return room;
    // Text too long for its label is clipped when drawn, so what would spill over the label's edge
    // takes no room.
    return label->fontMetrics()
        .boundingRect(room, int(label->alignment()), text)
        .intersected(label->rect());
}

// The part of a label its words take (a run of blanks left for another caption is not part of
// it), in the window's coordinates.
QList<QRect> inkedWords(const QLabel *label, const QWidget *window) {
    const QRect whole = labelInk(label);
    if (!whole.isValid()) return {};
    const QPoint at = label->mapTo(window, QPoint(0, 0));
    const QString text = label->text();
    // These cases settle for one rectangle; the layout below handles plain left-aligned text
    // without line breaks of its own.
    if (!label->pixmap().isNull() || Qt::mightBeRichText(text) ||
        text.contains(QLatin1Char('\n')) || !(label->alignment() & Qt::AlignLeft))
        return {whole.translated(at)};
    // Laid out line by line as the label breaks it, each run of words apart.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    QTextLayout layout(text, label->font());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    QList<QTextLine> lines;
    // Each line needs its width before its height is known, and its position is the sum of the
    // heights above it. createLine() returns an invalid line once the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
        lines << line;
    }
    layout.endLayout();
    // The layout starts at height 0, so the label's vertical alignment is added by hand: 14 pixels
    // of text centred in a room of 30 start 8 pixels down.
    int top = room.top();
    if (label->alignment() & Qt::AlignVCenter)
        top += (room.height() - int(height)) / 2;
    else if (label->alignment() & Qt::AlignBottom)
        top += room.height() - int(height);
    QList<QRect> parts;
    // Single blanks hold a run together and two or more split it: "Name    Phone" gives two
    // rectangles, and a control standing in the gap is no overlap.
    static const QRegularExpression words(QStringLiteral("\\S+(?: \\S+)*"));
    for (const QTextLine &line : lines) {
        const QString part = text.mid(line.textStart(), line.textLength());
        for (auto it = words.globalMatch(part); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // The match counts from the start of the line, while cursorToX() wants a position in
            // the whole text, so the line's start is added back.
            const int start = line.textStart() + int(m.capturedStart());
            const int left = int(line.cursorToX(start));
            const int right = int(line.cursorToX(start + int(m.capturedLength())));
            parts << QRect(room.left() + left, top + int(line.y()), right - left,
                           int(line.height()))
                         .intersected(label->rect())
                         .translated(at);
        }
    }
    return parts;
}

// Where a control takes room in the window: a label's text, any other control's face less its
// outermost line of pixels (neighbours may touch).
QList<QRect> footprint(const QWidget *w, const QWidget *window) {
    if (auto *label = qobject_cast<const QLabel *>(w)) return inkedWords(label, window);
    // Taking a pixel off each side lets neighbours share two: a control 20 wide at x 0 keeps
    // pixels 1 to 18, and one at x 18 starts at 19. At x 17 they would meet.
    return {QRect(w->mapTo(window, QPoint(0, 0)), w->size()).adjusted(1, 1, -1, -1)};
}

// A cut caption, described; empty when the caption is whole.
QString cutCaption(const QWidget *w) {
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        const QString text = label->text();
        if (text.trimmed().isEmpty() || !label->pixmap().isNull()) return {};
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height() + 2)
                return QStringLiteral("wrapped caption runs below the label");
            return {};
        }
        if (Qt::mightBeRichText(text)) {
            const QSize hint = label->sizeHint();
            return hint.width() > label->width() + 1 || hint.height() > label->height() + 2
                       ? QStringLiteral("caption larger than the label")
                       : QString();
        }
        const QRect room = label->contentsRect();
        const QRect needed = label->fontMetrics().boundingRect(room, int(label->alignment()), text);
        if (needed.width() > room.width() + 1 || needed.height() > room.height() + 2)
            return QStringLiteral("caption cut (needs %1x%2, has %3x%4)")
                .arg(needed.width())
                .arg(needed.height())
                .arg(room.width())
                .arg(room.height());
        return {};
    }
    // Check boxes and radio buttons are QAbstractButtons too, so they must be handled before the
    // general branch. Their size hint counts the indicator beside the text, which the text width
    // alone would miss.
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        auto *b = static_cast<const QAbstractButton *>(w);
        if (b->text().isEmpty()) return {};
        const QSize hint = b->sizeHint();
        if (hint.width() > b->width() + 1 || b->fontMetrics().height() > b->height() + 2)
            return QStringLiteral("caption cut (needs %1 wide, has %2)")
                .arg(hint.width())
                .arg(b->width());
        return {};
    }
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) {
        if (b->text().isEmpty()) return {};
        const QFontMetrics fm = b->fontMetrics();
        int needed = 0;
        for (const QString &line : plain(b->text()).split(QLatin1Char('\n')))
            needed = std::max(needed, fm.horizontalAdvance(line));
        if (!b->icon().isNull()) needed += b->iconSize().width() + 4;
        const int lines = int(b->text().count(QLatin1Char('\n'))) + 1;
        // Four pixels are kept for the edges, so a button 80 wide holds a caption of up to 76,
        // icon included.
        if (needed > b->width() - 4 || lines * fm.height() > b->height() + 2)
            return QStringLiteral("caption cut (needs %1 wide, has %2)")
                .arg(needed)
                .arg(b->width());
        return {};
    }
    if (auto *box = qobject_cast<const QGroupBox *>(w)) {
        if (box->title().isEmpty()) return {};
        const int needed = box->fontMetrics().horizontalAdvance(plain(box->title())) + 8;
        return needed > box->width() ? QStringLiteral("title cut") : QString();
    }
    if (auto *bar = qobject_cast<const QTabBar *>(w)) {
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i)) continue;
            // A tab is cut when it lies partly outside the bar or is narrower than its text plus 4
            // pixels. The first such tab ends the search, so later ones on the same bar aren't
            // named.
            const QRect tab = bar->tabRect(i);
            const int needed = bar->fontMetrics().horizontalAdvance(plain(bar->tabText(i)));
            if (!bar->rect().contains(tab) || tab.width() < needed + 4)
                return QStringLiteral("tab \"%1\" cut").arg(bar->tabText(i));
        }
        return {};
    }
    // Reached by controls that fit none of the classes above. The reader may give no answer for a
    // control, which then counts as whole; otherwise the drawn rectangle has to lie inside the
    // control.
    if (captionReader())
        if (const auto custom = captionReader()(*w)) {
            if (custom->text.isEmpty()) return {};
            if (!w->rect().contains(custom->drawn))
                return QStringLiteral("caption cut (drawn at %1,%2 %3x%4 in %5x%6)")
                    .arg(custom->drawn.x())
                    .arg(custom->drawn.y())
                    .arg(custom->drawn.width())
                    .arg(custom->drawn.height())
                    .arg(w->width())
                    .arg(w->height());
        }
    return {};
}

// A picture button with neither picture nor caption.
bool emptyButton(const QWidget *w) {
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) {
        // An arrow is drawn without an icon or text, so a tool button showing one isn't empty.
        if (auto *tool = qobject_cast<const QToolButton *>(w))
            if (tool->arrowType() != Qt::NoArrow) return false;
        return b->text().isEmpty() && b->icon().isNull();
    }
    if (captionReader())
        if (const auto custom = captionReader()(*w))
            return custom->text.isEmpty() && !custom->picture;
    return false;
}

// Climbs from the widget hit through its parents, because a click can land on an inner part, such
// as the line edit of a combo box. With nothing hit the loop doesn't run and the answer is false.
bool isOrHas(const QWidget *control, const QWidget *hit) {
    for (const QWidget *w = hit; w; w = w->parentWidget())
        if (w == control) return true;
    return false;
}

bool isStamp(const QWidget *w) {
    return qobject_cast<const QLabel *>(w) && w->testAttribute(Qt::WA_TransparentForMouseEvents);
}

bool related(const QWidget *a, const QWidget *b) {
    return isOrHas(a, b) || isOrHas(b, a);
}

// The point of a control a user clicks: its centre, or the middle of a caption's text.
QPoint clickPoint(const QWidget *w) {
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        const QRect ink = labelInk(label);
        if (ink.isValid()) return ink.center();
    }
    return w->rect().center();
}

QStringList withoutKnown(const QStringList &faults, const QStringList &known) {
    QStringList kept;
    for (const QString &f : faults) {
        bool isKnown = false;
        // A known entry silences each fault that contains it, so a short one can hide many, and an
        // empty string would hide them all.
        for (const QString &k : known)
            isKnown = isKnown || f.contains(k);
        if (!isKnown) kept << f;
    }
    return kept;
}

bool offscreen() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// The widget a click at the point reaches. The offscreen platform keeps no order of windows
// (the first window made that holds the point answers), so there the window itself is asked
// when another answers.
QWidget *widgetUnder(const QPoint &global, QWidget &window) {
    QWidget *hit = QApplication::widgetAt(global);
    if (offscreen() && (!hit || hit->window() != &window))
        hit = window.childAt(window.mapFromGlobal(global));
    // childAt() gives null over the window's bare face, where a click still reaches the window
    // itself. A point outside the window stays null.
    if (offscreen() && !hit && window.rect().contains(window.mapFromGlobal(global))) hit = &window;
    return hit;
}

} // namespace

void setCaptionReader(CaptionReader reader) {
    captionReader() = std::move(reader);
}

// reachFaults() builds its messages from this text, so a change of format also changes what the
// lists of known faults match.
QString describe(const QWidget *w) {
    QString name = w->objectName();
    QString caption;
    if (auto *l = qobject_cast<const QLabel *>(w))
        caption = l->text();
    else if (auto *b = qobject_cast<const QAbstractButton *>(w))
        caption = b->text();
    else if (auto *g = qobject_cast<const QGroupBox *>(w))
        caption = g->title();
    else if (captionReader())
        if (const auto custom = captionReader()(*w)) caption = custom->text;
    if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
    caption = caption.simplified();
    if (caption.size() > 40) caption = caption.left(37) + QStringLiteral("...");
    return caption.isEmpty() ? name : QStringLiteral("%1 \"%2\"").arg(name, caption);
}

bool showForUser(QWidget &window) {
    // Showing and activating run the window's own handlers, which may close or delete it while
    // events are processed. The guarded pointer turns null on deletion, so it is tested after the
    // events and before the window is asked anything.
    const QPointer<QWidget> alive(&window);
    window.show();
    if (!offscreen()) window.raise();
    window.activateWindow();
    QCoreApplication::processEvents();
    if (!alive || !window.isVisible()) return false;
    (void)QTest::qWaitForWindowExposed(&window);
    QCoreApplication::processEvents();
    return alive && window.isVisible();
}

QStringList reachFaults(QWidget &window, const QStringList &known) {
    QStringList faults;
    if (!window.isVisible()) return {QStringLiteral("window not shown")};
    QList<QWidget *> controls;
    collect(&window, controls);
    for (int i = 0; i < controls.size(); ++i) {
        QWidget *c = controls[i];
        const QString name = describe(c);
        const QList<QRect> mine = footprint(c, &window);
        // Inside its window and every page or frame that holds it.
        for (QWidget *holder = c->parentWidget(); holder; holder = holder->parentWidget()) {
            bool outside = false;
            for (const QRect &r : mine) {
                // The footprint is in window coordinates, so it is moved into the holder's own
                // before the test, which allows one pixel of slack.
                const QRect inHolder = r.translated(holder->mapFrom(&window, QPoint(0, 0)));
                if (!holder->rect().adjusted(-1, -1, 1, 1).contains(inHolder)) outside = true;
            }
            if (outside) {
                faults << QStringLiteral("%1: outside %2")
                              .arg(name, holder == &window ? QStringLiteral("the window")
                                                           : describe(holder));
                break;
            }
            // The climb ends at the checked window, which may have a parent window of its own.
            if (holder == &window) break;
        }
        // No other control over it (a group box holds its controls: only leaves are compared). A
        // stamp that clicks pass through (the void mark) lies over the record on purpose.
        if (!qobject_cast<QGroupBox *>(c) && !isStamp(c))
            for (int j = i + 1; j < controls.size(); ++j) {
                // Starting at i + 1 meets each pair once, so an overlap is reported under the
                // control collected first.
                QWidget *o = controls[j];
                if (qobject_cast<QGroupBox *>(o) || isStamp(o) || related(c, o)) continue;
                QRect where;
                for (const QRect &a : mine)
                    for (const QRect &b : footprint(o, &window))
                        if (where.isNull() && a.intersects(b)) where = a.intersected(b);
                if (!where.isNull())
                    faults << QStringLiteral("%1: overlaps %2 at %3,%4")
                                  .arg(name, describe(o))
                                  .arg(where.x())
                                  .arg(where.y());
            }
        // A click at its centre reaches it.
        if (c->isEnabled() && !c->testAttribute(Qt::WA_TransparentForMouseEvents) &&
            !(qobject_cast<QLabel *>(c) && !labelInk(static_cast<QLabel *>(c)).isValid())) {
            const QPoint global = c->mapToGlobal(clickPoint(c));
            QWidget *hit = widgetUnder(global, window);
            if (!isOrHas(c, hit))
                faults << QStringLiteral("%1: a click at its centre reaches %2")
                              .arg(name, hit ? describe(hit) : QStringLiteral("nothing"));
        }
        const QString cut = cutCaption(c);
        if (!cut.isEmpty()) faults << QStringLiteral("%1: %2").arg(name, cut);
        if (emptyButton(c))
            faults << QStringLiteral("%1: a button with neither picture nor caption").arg(name);
    }
    return withoutKnown(faults, known);
}

// With KALVO_SCREENSHOTS naming a folder, a picture of the window as checked goes there.
void screenshot(QWidget &window, const QString &name) {
    const QString folder = qEnvironmentVariable("KALVO_SCREENSHOTS");
    if (folder.isEmpty() || name.isEmpty()) return;
    QString file = name;
    // Each run of other characters becomes one underscore, so "Owner / Phone" gives Owner_Phone
    // and a slash in a tab's caption can't point to another folder.
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
    window.grab().save(folder + QLatin1Char('/') + file + QStringLiteral(".png"));
}

QStringList reachFaultsOnEveryPage(QWidget &window, const QStringList &known,
                                   const QString &shotName) {
    screenshot(window, shotName);
    QStringList faults = reachFaults(window, known);
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        if (!tabs->isVisible()) continue;
        const int current = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == current || !tabs->isTabEnabled(page) || !tabs->isTabVisible(page)) continue;
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            const QString prefix = tabs->tabText(page) + QStringLiteral(" page: ");
            if (!shotName.isEmpty())
                screenshot(window, shotName + QLatin1Char(' ') + tabs->tabText(page));
            // Controls outside the tabs are checked again with each page; faults already on the
            // list without a prefix are dropped here.
            for (const QString &f : reachFaults(window, known))
                if (!faults.contains(f)) faults << prefix + f;
        }
        tabs->setCurrentIndex(current);
        QCoreApplication::processEvents();
    }
    // A second pass is needed because known entries that name a page can match only after the
    // prefix was added.
    return withoutKnown(faults, known);
}

// The widget that takes the keys typed into a box: its focus proxy or its line edit.
QWidget *typingTarget(QWidget *box) {
    if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        return combo->lineEdit();
    return box->focusProxy() ? box->focusProxy() : box;
}

// A null, hidden, disabled or covered control gives false and no click. True means that the click
// was sent, not that it had an effect.
bool clickAt(QWidget *control, Qt::MouseButton button) {
    if (!control || !control->isVisible() || !control->isEnabled()) return false;
    const QPoint global = control->mapToGlobal(clickPoint(control));
    QWidget *hit = widgetUnder(global, *control->window());
    if (!isOrHas(control, hit)) return false;
    // The click goes to the widget found under the point, in that widget's coordinates, which may
    // be an inner part of the control.
    QTest::mouseClick(hit, button, {}, hit->mapFromGlobal(global));
    QCoreApplication::processEvents();
    return true;
}

// Types at the place where the click left the cursor and clears nothing first; retype() is the one
// that replaces the text.
bool typeInto(QWidget *box, const QString &text) {
    if (!clickAt(box)) return false;
    QWidget *target = typingTarget(box);
    QTest::keyClicks(target, text);
    QCoreApplication::processEvents();
    return true;
}

bool chooseAction(QWidget &window, QAction *action) {
    auto *bar = window.findChild<QMenuBar *>();
    if (!bar || !action) return false;
    // Finds the top-level menu that holds the action, then goes through the menus by caption.
    // Actions in submenus aren't looked for and give false.
    for (QAction *title : bar->actions())
        if (title->menu() && title->menu()->actions().contains(action))
            return chooseMenu(window, plain(title->text()), plain(action->text()));
    return false;
}

bool retype(QWidget *box, const QString &text) {
    if (!clickAt(box)) return false;
    QWidget *target = typingTarget(box);
    // End and then Shift+Home select the whole line, and the first key typed replaces it. An empty
    // text types nothing, so the old text stays selected.
    QTest::keyClick(target, Qt::Key_End);
    QTest::keyClick(target, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(target, text);
    QCoreApplication::processEvents();
    return true;
}

bool pick(QComboBox *list, const QString &entry) {
    // An empty entry stands for the first one; a null list or an unknown text gives -1 and so
    // false.
    const int index = !list ? -1 : entry.isEmpty() ? 0 : list->findText(entry);
    if (index < 0) return false;
    if (!clickAt(list)) return false;
    QAbstractItemView *view = list->view();
    // In an editable list the click can land in the line edit and open nothing, so the list is
    // opened here.
    if (!view->isVisible()) list->showPopup();
    QCoreApplication::processEvents();
    const QModelIndex item = view->model()->index(index, list->modelColumn(), view->rootIndex());
    // The row must be scrolled into view before visualRect() gives a point that can be clicked.
    view->scrollTo(item);
    // An opened list takes no release that comes as quickly as the second half of a double
    // click (the release of the click that opened it).
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    QCoreApplication::processEvents();
    if (view->isVisible()) list->hidePopup();
    // An editable list may already stand on the entry while showing other text.
    return list->currentIndex() == index && list->currentText() == list->itemText(index);
}

bool chooseMenu(QWidget &window, const QString &menuTitle, const QString &command) {
    auto *bar = window.findChild<QMenuBar *>();
    if (!bar) return false;
    for (QAction *title : bar->actions()) {
        if (plain(title->text()) != menuTitle || !title->menu()) continue;
        const QRect at = bar->actionGeometry(title);
        if (!at.isValid()) return false;
        QTest::mouseClick(bar, Qt::LeftButton, {}, at.center());
        QCoreApplication::processEvents();
        QMenu *menu = title->menu();
        if (!menu->isVisible()) return false;
        for (QAction *a : menu->actions()) {
            if (plain(a->text()) != command) continue;
            // A disabled or hidden command ends the search, and the menu is closed below so that
            // it doesn't stay open over the window.
            if (!a->isEnabled() || !a->isVisible()) break;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            QCoreApplication::processEvents();
            return true;
        }
        menu->hide();
        return false;
    }
    return false;
}

} // namespace kalvotest
