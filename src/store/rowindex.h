#pragma once

#include <QHash>

#include <algorithm>
#include <functional>
#include <vector>

namespace inkhaven::store {

// Where a value first stands among the rows of a view, and on how many rows: the answer to
// "the first row with this value" without a walk over the rows. Kept up to date row by row
// as the view changes, since building it anew costs a walk over every row.
template <typename Key> class RowIndex {
public:
    // The first row holding key, or -1.
    int first(const Key& key) const {
        const auto found = entries_.constFind(key);
        return found == entries_.cend() ? -1 : found->first;
    }

    // Row holds key now. Rows are added in any order.
    void add(const Key& key, int row) {
        auto found = entries_.find(key);
        if (found == entries_.end()) {
            entries_.insert(key, Entry{row, 1});
            return;
        }
        found->first = qMin(found->first, row);
        ++found->count;
    }

    // Row no longer holds key (it still stands where it stood). When it was the first row with
    // key, nextRow(row) finds the next row after it that holds key.
    void drop(const Key& key, int row, const std::function<int(int after)>& nextRow) {
        auto found = entries_.find(key);
        if (found == entries_.end())
            return;
        if (--found->count == 0)
            entries_.erase(found);
        else if (found->first == row)
            found->first = nextRow(row);
    }

    // The row that stood at row is gone (dropped already): the rows after it move up by one.
    void closeGap(int row) {
        for (Entry& entry : entries_)
            if (entry.first > row)
                --entry.first;
    }

    // The rows at these positions (sorted, unique, dropped already) are gone in one step: the
    // rows after each gap move up by the number of rows gone before them.
    void closeGaps(const std::vector<int>& rows) {
        for (Entry& entry : entries_)
            entry.first -= int(std::lower_bound(rows.begin(), rows.end(), entry.first) - rows.begin());
    }

    // How many rows hold key.
    int count(const Key& key) const {
        const auto found = entries_.constFind(key);
        return found == entries_.cend() ? 0 : found->count;
    }

    void clear() { entries_.clear(); }

private:
    struct Entry {
        int first;
        int count;
    };
    QHash<Key, Entry> entries_;
};

} // namespace inkhaven::store
