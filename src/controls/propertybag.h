#pragma once
// The named values a window keeps for one of its controls, in the order they were written.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class PropertyBag {
public:
    // The stored value, or `defaultValue` when the key is missing.
    QVariant ReadProperty(const QString &key, const QVariant &defaultValue = {}) const;
    // Stores a value; a key written again keeps its place. Keys ignore case.
    void WriteProperty(const QString &key, const QVariant &value);
    // Stores a value only when it differs from its default; a value equal to the default leaves
    // the key out (and takes out an earlier one), so the key reads back as that default.
    void WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue);
    bool contains(const QString &key) const;
    QStringList keys() const;
    void clear() { items_.clear(); }
    bool operator==(const PropertyBag &) const = default;

private:
    QList<QPair<QString, QVariant>> items_;
};
