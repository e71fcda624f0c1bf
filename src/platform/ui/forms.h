#pragma once
// Default form instances. Each form class (or registered form name) has at most one instance:
// the first use creates it, unload destroys it, so the next use starts from its design state.
// A user closing the window unloads it too. Forms can also be reached by name ("APermits"):
// modules register their classes under their names; until one is registered, a placeholder
// window keeps the name, so callers can open a module's window before the module exists.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <typeinfo>

namespace ui {

class Forms {
public:
    using Factory = std::function<QWidget *()>;

    // Registers the class that builds the form of that name (a later registration replaces an
    // earlier one; a loaded placeholder stays until it is unloaded).
    static void registerForm(const QString &name, Factory factory, const std::type_info &type);
    template <class T> static void registerForm(const QString &name) {
        registerForm(
            name, [] { return new T(); }, typeid(T));
    }
    static bool isRegistered(const QString &name);
    static QStringList registeredNames();

    // The default instance of a form class, created on first use.
    template <class T> static T &get() {
        if (QWidget *w = find(keyOf(typeid(T))))
            if (T *t = dynamic_cast<T *>(w)) return *t;
        T *form = new T();
        adopt(keyOf(typeid(T)), form);
        return *form;
    }
    // The loaded instance of a form class, or null.
    template <class T> static T *loaded() { return dynamic_cast<T *>(find(keyOf(typeid(T)))); }
    template <class T> static void unload() { unload(keyOf(typeid(T))); }

    // The instance of the form of that name, created on first use (a placeholder when no class
    // is registered under the name). Names are compared without regard to case.
    static QWidget &byName(const QString &name);
    // The loaded instance of that name, or null.
    static QWidget *find(const QString &name);
    static bool isLoaded(const QString &name) { return find(name) != nullptr; }
    // True for a placeholder window standing in for an unregistered form.
    static bool isPlaceholder(const QWidget &form);

    // Destroys a form (safe from inside the form's own handlers: it is hidden now, deleted when
    // control returns to the event loop). A modal form being shown ends its modal show.
    static void unload(const QString &name);
    static void unload(QWidget *form);
    // Every loaded form; unloadAll is for tests and the program's end.
    static QList<QWidget *> loadedForms();
    static void unloadAll();

    // Shows a form modeless (raised and active) / modal: returns when it is hidden or unloaded,
    // with the dialog's result (QDialog::Accepted/Rejected; 0 for a plain window).
    static void show(QWidget &form);
    static int showModal(QWidget &form);

    // The name a form class is kept under (its registered name, else its type's name).
    static QString keyOf(const std::type_info &type);
    // Takes a form created elsewhere as the instance of that name.
    static void adopt(const QString &name, QWidget *form);
};

// Modules register their forms from one function of theirs that the program's start-up calls
// (a static initialiser in a static library is dropped unless something else uses its file):
//   void registerPermitsForms() { ui::Forms::registerForm<APermits>("APermits"); }

} // namespace ui
