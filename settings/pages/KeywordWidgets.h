#pragma once

// A page's bindings of PPD option keywords to widgets, walked in the order
// the page bound them. Every walk over a page's options goes through one of
// these, so loading, marking (whose order can change what the constraints
// say), the settings file's lines and the command lines come out the same in
// every process: a hash's order changes with its per-process seed.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <iterator>

class QWidget;

class KeywordWidgets
{
    struct Entry {
        QString keyword;
        QWidget* widget;
    };

public:
    // A new keyword goes last; a bound one keeps its place and takes the widget.
    void insert(const QString& keyword, QWidget* widget)
    {
        if (const auto at = m_index.constFind(keyword); at != m_index.cend()) {
            m_entries[*at].widget = widget;
            return;
        }
        m_index.insert(keyword, m_entries.size());
        m_entries.append({keyword, widget});
    }
    // Whether the keyword was bound.
    bool remove(const QString& keyword)
    {
        const auto at = m_index.constFind(keyword);
        if (at == m_index.cend())
            return false;
        m_entries.removeAt(*at);
        m_index.clear();
        for (qsizetype i = 0; i < m_entries.size(); ++i)
            m_index.insert(m_entries.at(i).keyword, i);
        return true;
    }
    void clear()
    {
        m_entries.clear();
        m_index.clear();
    }

    // The keyword's widget, or null.
    QWidget* value(const QString& keyword) const
    {
        const auto at = m_index.constFind(keyword);
        return at == m_index.cend() ? nullptr : m_entries.at(*at).widget;
    }
    bool contains(const QString& keyword) const { return m_index.contains(keyword); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }
    // In binding order.
    QStringList keys() const
    {
        QStringList keywords;
        keywords.reserve(m_entries.size());
        for (const Entry& entry : m_entries)
            keywords.append(entry.keyword);
        return keywords;
    }

    // Walks the bindings in order: key() the keyword, value() and * the widget.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QWidget*;
        using difference_type = std::ptrdiff_t;
        using pointer = QWidget* const*;
        using reference = QWidget* const&;

        const_iterator() = default;
        const QString& key() const { return m_at->keyword; }
        QWidget* value() const { return m_at->widget; }
        reference operator*() const { return m_at->widget; }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const const_iterator& other) const = default;

    private:
        friend class KeywordWidgets;
        explicit const_iterator(QList<Entry>::const_iterator at) : m_at(at) {}
        QList<Entry>::const_iterator m_at{};
    };
    const_iterator cbegin() const { return const_iterator(m_entries.cbegin()); }
    const_iterator cend() const { return const_iterator(m_entries.cend()); }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }

private:
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_index; // keyword -> its entry, for lookups only
};
