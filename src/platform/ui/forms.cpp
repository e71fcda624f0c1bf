/*
 * Keeps the program's windows by name, makes them on first use and destroys them when they are
 * closed. registerForm() stores a factory; byName() returns the loaded form or makes one and hands
 * it to adopt(), which attaches the close handling and records it. Closing a form or finishing a
 * dialog leads to unload(), which forgets the form, hides it and deletes it later. Names are
 * compared in lower case, and the shared State holds weak pointers, so a form destroyed elsewhere
 * does not leave a dangling entry.
 */
#include "platform/ui/forms.h"

#include "platform/ui/events.h"
#include "platform/ui/testhooks.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {
namespace {

const char *const kPlaceholder = "kalvoPlaceholder";
const char *const kClosing = "kalvoClosing";

struct Registration {
    QString name;
    Forms::Factory factory;
};

// A user closing a window unloads it: a Close event followed by the Hide that an accepted
// close brings.
class CloseWatcher : public QObject {
public:
    // Only a Hide that follows a Close unloads the form; a plain hide() keeps it loaded.
    bool eventFilter(QObject *obj, QEvent *ev) override {
        switch (ev->type()) {
        case QEvent::Close:
            obj->setProperty(kClosing, true);
            // The filter sees Close before the form does, and the form may refuse it. Clearing the
            // mark on the next pass of the event loop keeps a later plain hide() from being taken
            // for that close. With obj as context, the timer is dropped if the form is gone.
            QTimer::singleShot(0, obj, [obj] { obj->setProperty(kClosing, false); });
            break;
        case QEvent::Show:
            obj->setProperty(kClosing, false);
            break;
        case QEvent::Hide:
            if (obj->property(kClosing).toBool() && obj->isWidgetType())
                Forms::unload(static_cast<QWidget *>(obj));
            break;
        default:
            break;
        }
        // Watching only: the form and any other filter, such as HideWatcher, still get the event.
        return false;
    }
};

struct State {
    QHash<QString, Registration> registered;  // by lower-case name
    QHash<QByteArray, QString> nameOfType;    // mangled type name -> registered name
    QHash<QString, QPointer<QWidget>> loaded; // by lower-case key
    CloseWatcher *watcher = nullptr;
};

State &state() {
    static State s;
    return s;
}

CloseWatcher *watcher() {
    State &s = state();
    if (!s.watcher) {
        s.watcher = new CloseWatcher;
        // The application then deletes the watcher; without one at the first call it has no parent
        // and lives on.
        if (QCoreApplication *app = QCoreApplication::instance()) s.watcher->setParent(app);
    }
    return s.watcher;
}

QString keyFor(const QString &name) {
    return name.toLower();
}

QWidget *makePlaceholder(const QString &name) {
    auto *w = new QWidget;
    w->setProperty(kPlaceholder, true);
    w->setWindowTitle(name);
    auto *layout = new QVBoxLayout(w);
    layout->addWidget(new QLabel(
        QCoreApplication::translate("ui::Forms", "%1 is not available in this build.").arg(name)));
    return w;
}

// Ends a modal show of a plain window when it is hidden.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop &loop) : loop_(loop) {}
    bool eventFilter(QObject *, QEvent *ev) override {
        if (ev->type() == QEvent::Hide) loop_.quit();
        return false;
    }

private:
    QEventLoop &loop_;
};

} // namespace

void Forms::registerForm(const QString &name, Factory factory, const std::type_info &type) {
    State &s = state();
    const QByteArray typeName(type.name());
    // A default instance made before the registration keeps its place under the new name.
    const QString oldKey = keyFor(QString::fromLatin1(typeName));
    // keyOf() gives the raw type name while a type is unregistered, so an instance may be stored
    // under it. It moves to the new name unless a form is already loaded there.
    if (s.loaded.contains(oldKey) && !s.loaded.contains(keyFor(name)))
        s.loaded.insert(keyFor(name), s.loaded.take(oldKey));
    // Registering a name again, in whatever case, replaces its factory; a form already loaded
    // stays.
    s.registered.insert(keyFor(name), {name, std::move(factory)});
    s.nameOfType.insert(typeName, name);
}

bool Forms::isRegistered(const QString &name) {
    return state().registered.contains(keyFor(name));
}

QStringList Forms::registeredNames() {
    QStringList out;
    for (const Registration &r : std::as_const(state().registered))
        out << r.name;
    out.sort(Qt::CaseInsensitive);
    return out;
}

// Falls back to the raw type name for an unregistered type, so that the result can still serve as
// a key.
QString Forms::keyOf(const std::type_info &type) {
    const QByteArray typeName(type.name());
    return state().nameOfType.value(typeName, QString::fromLatin1(typeName));
}

QWidget *Forms::find(const QString &name) {
    State &s = state();
    const QString key = keyFor(name);
    auto it = s.loaded.find(key);
    if (it == s.loaded.end()) return nullptr;
    if (it->isNull()) {
        s.loaded.erase(it);
        return nullptr;
    }
    return it->data();
}

void Forms::adopt(const QString &name, QWidget *form) {
    // A placeholder (or an older instance) under the same name gives way.
    if (QWidget *old = find(name); old && old != form) unload(old);
    if (form->objectName().isEmpty()) form->setObjectName(name);
    form->installEventFilter(watcher());
    // Covers dialogs ended by accept() or reject(). The dialog is also the context, so the
    // connection ends with it.
    if (auto *dialog = qobject_cast<QDialog *>(form))
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog] { Forms::unload(dialog); });
    state().loaded.insert(keyFor(name), form);
}

// Asking for a form loads it; find() looks without creating. An unknown name gets a placeholder
// window, so there is always a form to refer to.
QWidget &Forms::byName(const QString &name) {
    if (QWidget *w = find(name)) return *w;
    const auto it = state().registered.constFind(keyFor(name));
    QWidget *form = nullptr;
    if (it != state().registered.cend()) {
        // The factory must not return null, as adopt() uses the form at once. The registered
        // spelling is passed on, not the caller's.
        form = it->factory();
        adopt(it->name, form);
    } else {
        form = makePlaceholder(name);
        adopt(name, form);
    }
    return *form;
}

bool Forms::isPlaceholder(const QWidget &form) {
    return form.property(kPlaceholder).toBool();
}

void Forms::unload(const QString &name) {
    if (QWidget *w = find(name)) unload(w);
}

void Forms::unload(QWidget *form) {
    if (!form) return;
    State &s = state();
    // Searches by pointer because the caller gives no name, and sweeps out entries whose form is
    // already gone.
    for (auto it = s.loaded.begin(); it != s.loaded.end();) {
        if (it->isNull() || it->data() == form)
            it = s.loaded.erase(it);
        else
            ++it;
    }
    // Has to come before hide(): during a close the mark is still set, and the Hide event would
    // enter unload() again.
    form->removeEventFilter(watcher());
    form->hide(); // ends a modal show
    // Not a plain delete, since this can run inside the form's own event or its finished signal.
    form->deleteLater();
}

QList<QWidget *> Forms::loadedForms() {
    QList<QWidget *> out;
    for (const QPointer<QWidget> &p : std::as_const(state().loaded))
        if (p) out << p.data();
    return out;
}

void Forms::unloadAll() {
    // Copied before the registry is cleared, so a destructor that asks for a form finds no
    // half-deleted entries.
    const QList<QWidget *> forms = loadedForms();
    state().loaded.clear();
    // Deletes at once, without needing an event loop, so it must not be called from a handler of
    // one of these forms.
    for (QWidget *w : forms)
        delete w;
}

void Forms::show(QWidget &form) {
    form.show();
    form.raise();
    form.activateWindow();
}

int Forms::showModal(QWidget &form) {
    // Yielding::active() is true until this returns, so work given to whenDone() meanwhile waits
    // at least that long.
    Yielding yielding;
    QPointer<QWidget> guard(&form);
    if (TestHooks::active()) {
        Asked q;
        q.kind = Asked::Modal;
        q.prompt = form.objectName();
        q.title = form.windowTitle();
        std::optional<std::function<void(QWidget &)>> handler = TestHooks::takeModal(q);
        // Without a handler the form is not shown at all and the call ends as if cancelled.
        if (!handler) return QDialog::Rejected;
        // Queued before the form is shown, so it runs inside the modal loop started below. The
        // handler may destroy the form, hence the test of guard after it.
        QTimer::singleShot(0, &form, [guard, h = *handler] {
            if (guard) h(*guard);
            // A handler that leaves the form up would hang the test.
            if (guard && guard->isVisible()) {
                TestHooks::fail(QStringLiteral("modal form %1 was left open by the test")
                                    .arg(guard->objectName()));
                guard->hide();
            }
        });
    }
    if (auto *dialog = qobject_cast<QDialog *>(&form)) {
        const int result = dialog->exec();
        return result;
    }
    QEventLoop loop;
    HideWatcher hideWatcher(loop);
    form.installEventFilter(&hideWatcher);
    // Ends the wait too if the form is destroyed without a Hide reaching the watcher.
    QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
    const Qt::WindowModality before = form.windowModality();
    // Set before show(), because Qt does not apply a change of modality to a window that is
    // already visible.
    form.setWindowModality(Qt::ApplicationModal);
    form.show();
    form.raise();
    form.activateWindow();
    loop.exec();
    // The form may have been deleted during the loop; only a living one is touched. The filter
    // must come off, since hideWatcher ends with this function.
    if (guard) {
        form.removeEventFilter(&hideWatcher);
        form.setWindowModality(before);
    }
    // A plain window has no result of its own; 0 equals QDialog::Rejected.
    return 0;
}

} // namespace ui
