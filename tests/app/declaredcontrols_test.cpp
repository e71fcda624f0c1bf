// The record windows' controls and menus as a new installation opens them: each control with
// its name, class, place, caption, tooltip and whether it is hidden, each menu item with its
// caption, against the table of the windows as they were built in code (fixtures/controls.tsv).
// The check that declaring the windows' controls in forms lost nothing.
//
// With KALVO_CONTROL_TABLE=<file> in the environment the test writes the table of the windows
// as they stand to that file instead (how the table was made).
#include "everymodule.h"
#include "programfolder.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/menufrm.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTextStream>

namespace {

QString escaped(QString text) {
    return text.replace('\\', QLatin1String("\\\\"))
        .replace('\t', QLatin1String("\\t"))
        .replace('\n', QLatin1String("\\n"));
}

QString caption(const QObject *o) {
    if (auto *b = qobject_cast<const RuvoXPButton *>(o)) return b->Caption();
    if (auto *l = qobject_cast<const QLabel *>(o)) return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(o)) return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(o)) return g->title();
    if (auto *m = qobject_cast<const QMenu *>(o)) return m->title();
    if (auto *a = qobject_cast<const QAction *>(o)) return a->text();
    if (auto *w = qobject_cast<const QWidget *>(o); w && w->isWindow()) return w->windowTitle();
    return {};
}

// Hidden by the window itself (not merely inside a page that is not showing).
bool hidden(const QWidget *w) {
    return w->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
           w->testAttribute(Qt::WA_WState_Hidden);
}

// The controls that hold others as the window places them (a composite control's own parts
// are not the window's).
bool holdsControls(const QWidget *w) {
    const QByteArray kind = w->metaObject()->className();
    return w->isWindow() || kind == "QWidget" || kind == "QFrame" || kind == "QGroupBox";
}

class Table {
public:
    explicit Table(const QString &window) : window_(window) {}
    QStringList rows;

    void control(const QWidget *w, const QString &path, const QString &title) {
        const QRect g = w->geometry();
        add(path, w->metaObject()->className(),
            QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()),
            hidden(w), title, w->toolTip());
    }
    void walk(const QWidget *w, const QString &path) {
        if (auto *tabs = qobject_cast<const QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                const QWidget *page = tabs->widget(i);
                const QString at = path + '/' +
                                   (page->objectName().isEmpty() ? QStringLiteral("page#%1").arg(i)
                                                                 : page->objectName());
                // A page's place is the tab control's to give.
                add(at, page->metaObject()->className(), QString(), hidden(page), tabs->tabText(i),
                    page->toolTip());
                walk(page, at);
            }
            return;
        }
        if (!holdsControls(w)) return;
        QHash<QString, int> unnamed;
        for (const QObject *o : w->children()) {
            auto *child = qobject_cast<const QWidget *>(o);
            if (!child || child->isWindow()) continue;
            const QString kind = QString::fromLatin1(child->metaObject()->className());
            const QString at =
                path + '/' +
                (child->objectName().isEmpty() ? kind + '#' + QString::number(unnamed[kind]++)
                                               : child->objectName());
            control(child, at, caption(child));
            walk(child, at);
        }
    }
    void menus(const QWidget &window) {
        for (const QMenu *m : window.findChildren<QMenu *>()) {
            const QString at = QStringLiteral("menu:") + m->objectName();
            add(at, "QMenu", QString(), !m->menuAction()->isVisible(), m->title(), QString());
            const QList<QAction *> items = m->actions();
            for (int i = 0; i < items.size(); ++i) {
                const QAction *a = items[i];
                add(at + '/' + (a->isSeparator() ? QStringLiteral("-") : a->objectName()) + '#' +
                        QString::number(i),
                    "QAction", QString(), !a->isVisible(), a->text(), QString());
            }
        }
    }

private:
    void add(const QString &path, const QString &kind, const QString &place, bool isHidden,
             const QString &text, const QString &tip) {
        rows << QStringList{window_,       path,        kind, place, isHidden ? "hidden" : "",
                            escaped(text), escaped(tip)}
                    .join('\t');
    }
    QString window_;
};

QStringList tableOf(QWidget &window) {
    Table t(window.objectName());
    t.control(&window, QString(), caption(&window));
    t.walk(&window, QString());
    t.menus(window);
    return t.rows;
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DeclaredControls : public ProgramFolder {};

TEST_F(DeclaredControls, EveryRecordWindowHoldsItsControlsAsBuilt) {
    ui::TestHooks::answerMsgBox(ui::vbOK);
    answerLogin(QStringLiteral("CHIEF"), QStringLiteral("secret"));
    Main(everyModuleForms());
    ASSERT_TRUE(ui::Forms::loaded<MenuFrm>());
    ui::TestHooks::reset();

    const char *windows[] = {"ZPermits",    "APermits",    "BInspections", "CCertificates",
                             "CAffidavits", "CViolations", "FInspections", "feesfrm"};
    QStringList table;
    for (const char *name : windows) {
        QWidget &window = ui::Forms::byName(QString::fromLatin1(name));
        settle();
        table << tableOf(window);
        ui::Forms::unload(&window);
        settle();
        ui::TestHooks::reset();
    }

    if (const QString out = qEnvironmentVariable("KALVO_CONTROL_TABLE"); !out.isEmpty()) {
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&file) << table.join('\n') << '\n';
        return;
    }
    QFile file(QStringLiteral(KALVO_FIXTURES "/controls.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList expected = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // Each row once: what the table holds and the windows lack, and the other way round.
    QStringList extra;
    for (const QString &row : table)
        if (!expected.removeOne(row)) extra << row;
    EXPECT_TRUE(expected.isEmpty()) << "missing:\n" << expected.join('\n').toStdString();
    EXPECT_TRUE(extra.isEmpty()) << "not in the table:\n" << extra.join('\n').toStdString();
}

} // namespace
