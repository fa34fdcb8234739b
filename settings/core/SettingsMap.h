#pragma once

// Settings as the pages give them and the files hold them: text key to text
// value. replace() sets a key's value (its most recent entry), insert() adds a
// further entry under a key already present, and a lookup answers the entry
// added last. Iteration visits the keys in the order they first came and the
// entries of one key together, the one added last first, so a reader that
// takes a key's first line sees that entry, and the same pages give the same
// file line for line.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

class SettingsMap
{
public:
    SettingsMap() = default;
    // Each pair added in turn, as insert() adds it.
    SettingsMap(std::initializer_list<std::pair<QString, QString>> entries);

    // The key's most recent entry takes the value; a new key gets its first entry.
    void replace(const QString& key, const QString& value);
    // A further entry under the key, which lookups answer from now on.
    void insert(const QString& key, const QString& value);
    void remove(const QString& key);
    void clear();

    // The entry added last under the key, else the default.
    QString value(const QString& key, const QString& defaultValue = QString()) const;
    // Every entry of the key, the one added last first.
    QStringList values(const QString& key) const;
    bool contains(const QString& key) const { return m_values.contains(key); }
    // The keys in the order they first came.
    const QStringList& keys() const { return m_keys; }
    bool isEmpty() const { return m_keys.isEmpty(); }
    // The number of entries.
    qsizetype size() const;

    // Equal when every key has the same entries in the same order; the order
    // between keys does not count.
    bool operator==(const SettingsMap& other) const { return m_values == other.m_values; }

    class const_iterator
    {
    public:
        const QString& key() const { return m_map->m_keys.at(m_key); }
        const QString& value() const { return m_map->m_values.find(key())->at(m_entry); }
        const_iterator& operator++();
        bool operator==(const const_iterator& other) const = default;

    private:
        friend class SettingsMap;
        const_iterator(const SettingsMap* map, qsizetype key) : m_map(map), m_key(key) {}
        const SettingsMap* m_map = nullptr;
        qsizetype m_key = 0;
        qsizetype m_entry = 0;
    };
    const_iterator cbegin() const { return const_iterator(this, 0); }
    const_iterator cend() const { return const_iterator(this, m_keys.size()); }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }

private:
    QStringList m_keys;                   // first-come order
    QHash<QString, QStringList> m_values; // each key's entries, the latest first
};
