/*
 * Keeps each key's entries in a list, newest first, beside a separate list of keys in first-come
 * order. Iteration walks that key list and, within each key, its entries by index.
 */
#include "settings/core/SettingsMap.h"

SettingsMap::SettingsMap(std::initializer_list<std::pair<QString, QString>> entries)
{
    for (const auto& [key, value] : entries)
        insert(key, value);
}

void SettingsMap::replace(const QString& key, const QString& value)
{
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        insert(key, value);
        return;
    }
    // Overwrites only the front entry, the one lookups answer; older entries stay.
    it->first() = value;
}

void SettingsMap::insert(const QString& key, const QString& value)
{
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_keys.append(key);
        m_values.insert(key, {value});
        return;
    }
    // Prepending puts the newest entry first, for value() and for the first line written.
    it->prepend(value);
}

void SettingsMap::remove(const QString& key)
{
    if (m_values.remove(key))
        m_keys.removeOne(key);
}

void SettingsMap::clear()
{
    m_keys.clear();
    m_values.clear();
}

QString SettingsMap::value(const QString& key, const QString& defaultValue) const
{
    auto it = m_values.constFind(key);
    return it == m_values.cend() ? defaultValue : it->first();
}

QStringList SettingsMap::values(const QString& key) const
{
    return m_values.value(key);
}

qsizetype SettingsMap::size() const
{
    qsizetype entries = 0;
    for (const QStringList& values : m_values)
        entries += values.size();
    return entries;
}

SettingsMap::const_iterator& SettingsMap::const_iterator::operator++()
{
    // Past this key's last entry, moves to the next key at entry 0. cend() has the key count and
    // entry 0, so the defaulted equality meets it.
    if (++m_entry >= m_map->m_values.find(key())->size()) {
        ++m_key;
        m_entry = 0;
    }
    return *this;
}
