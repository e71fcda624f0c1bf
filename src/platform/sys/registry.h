#pragma once
// The registry store: one INI file shared by Kalvo and its updater, at $KALVO_REGISTRY, else
// ~/.config/kalvo/registry.ini. Keys keep their Windows paths ("SOFTWARE\vede\..."), under a
// section per root key; key and value names are matched without regard to case, as the
// Windows registry does. Every call reads the file afresh and writes it back at once, so two
// programs sharing the file see each other's values.
#include <QString>
#include <QStringList>
#include <optional>

namespace sys {

class Registry {
public:
    enum Root { ClassesRoot, CurrentUser, LocalMachine, Users };
    enum Type { String, Dword };

    struct Value {
        Type type = String;
        QString text; // String: the text; Dword: its decimal text, signed
        quint32 dword = 0;
    };

    // The file in use: $KALVO_REGISTRY, else the default path.
    static QString filePath();
    static QString rootName(Root root); // "HKEY_LOCAL_MACHINE", …

    // A value, or nullopt when the key or the value is missing or the file cannot be read.
    static std::optional<Value> read(Root root, const QString &keyPath, const QString &name);
    // Stores a text value (REG_SZ) / a 32-bit number (REG_DWORD), creating the key; false when
    // the file cannot be written.
    static bool writeString(Root root, const QString &keyPath, const QString &name,
                            const QString &text);
    static bool writeDword(Root root, const QString &keyPath, const QString &name, quint32 value);
    // Removes one value; true when it was there and is gone.
    static bool remove(Root root, const QString &keyPath, const QString &name);
    static bool keyExists(Root root, const QString &keyPath);
    static QStringList valueNames(Root root, const QString &keyPath);
};

} // namespace sys
