#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/generic/SaveSystem.h"

namespace Velmora::Dentwork::Generic {

namespace CatalogueProgressLog {
/// Logs an unreadable progress file and keeps it as "<fileName>.corrupt".
void Unparsable(const std::string& fileName, const std::string& problem);
/// Logs a stored list shorter than the catalogue (the missing entries take the catalogue's state).
void MissingEntries(const std::string& fileName, size_t stored, size_t catalogue);
/// Logs a stored list longer than the catalogue (the surplus is dropped at the next save).
void SurplusEntries(const std::string& fileName, size_t stored, size_t catalogue);
/// Logs a save that could not be written (the progress stays in memory only).
void NotWritten(const std::string& fileName);
/// Logs a stored lastSelectedIndex that names no catalogue entry (0 is used).
void SelectionOutside(const std::string& fileName, int stored, size_t catalogue);
}  // namespace CatalogueProgressLog

/// Reads and writes a catalogue's progress file, one JSON line
/// {"lastSelectedIndex":N,"<list>":[{"<Flag>":bool},...]}, and merges it with the catalogue by
/// position. The live flags (IsLocked, IsBought) are on the catalogue entries; the record mirrors
/// them. `Record` is the file's root (a `lastSelectedIndex` and the entry list, constructible from
/// an entry count), `Entry` one stored entry. After every Load the record holds exactly one entry
/// per catalogue entry and a lastSelectedIndex inside the catalogue (0 for an empty one).
template <class Record, class Entry>
class CatalogueProgressMerge {
public:
    /// The live flag of catalogue entry `index` (0 .. count-1), read and written in place.
    using CatalogueFlag = std::function<bool&(int index)>;

    /// A merge for records whose entry list is the member `list` and whose entries keep their flag
    /// in the member `flag`.
    CatalogueProgressMerge(std::vector<Entry> Record::*list, bool Entry::*flag) : list_(list), flag_(flag) {}

    /// Replaces `record` by the file `fileName` read through the save store and merged with a
    /// catalogue of `count` entries. A readable file's flags go into the catalogue; entries it
    /// lacks take the catalogue's own flag, entries beyond the catalogue are dropped, and a stored
    /// selection outside the catalogue becomes 0. Without a file, or with an unreadable one (kept
    /// as "<fileName>.corrupt"), the record is built from the catalogue's flags with selection 0.
    /// Nothing is written. Returns whether a file was found.
    bool Load(const std::string& fileName, Record& record, int count,
              const CatalogueFlag& catalogueFlag) const {
        const size_t entries = count > 0 ? static_cast<size_t>(count) : 0;
        std::optional<std::string> text = SaveSystem::LoadData(fileName);
        if (text) {
            Record parsed;
            std::string problem;
            if (dw::JsonUtility::FromJsonOverwrite(*text, parsed, fileName, &problem)) {
                Merge(fileName, parsed, entries, catalogueFlag);
                record = std::move(parsed);
                return true;
            }
            CatalogueProgressLog::Unparsable(fileName, problem);
        }
        Record fresh(count);
        for (size_t i = 0; i < entries; ++i)
            (fresh.*list_)[i].*flag_ = catalogueFlag(static_cast<int>(i));
        record = std::move(fresh);
        return text.has_value();
    }

    /// Copies the catalogue's flags into `record` (one entry per catalogue entry), writes it whole
    /// to `fileName` through the save store and replaces it by the copy read back with Load. When
    /// the write fails the record and the catalogue keep what was to be written.
    /// Returns whether the file was written; `fileFound`, when given, receives Load's answer.
    bool Save(const std::string& fileName, Record& record, int count, const CatalogueFlag& catalogueFlag,
              bool* fileFound = nullptr) const {
        const size_t entries = count > 0 ? static_cast<size_t>(count) : 0;
        std::vector<Entry>& stored = record.*list_;
        stored.resize(entries);
        for (size_t i = 0; i < entries; ++i)
            stored[i].*flag_ = catalogueFlag(static_cast<int>(i));
        const bool written = SaveSystem::SaveData(dw::JsonUtility::ToJson(record), fileName);
        bool found = false;
        if (written) {
            found = Load(fileName, record, count, catalogueFlag);
        } else {
            // Reading back an older file would undo this session's progress in memory.
            CatalogueProgressLog::NotWritten(fileName);
            found = SaveSystem::LoadData(fileName).has_value();
        }
        if (fileFound)
            *fileFound = found;
        return written;
    }

private:
    // Brings a parsed record to the catalogue's shape, then hands its flags to the catalogue.
    void Merge(const std::string& fileName, Record& parsed, size_t entries,
               const CatalogueFlag& catalogueFlag) const {
        std::vector<Entry>& stored = parsed.*list_;
        const size_t storedCount = stored.size();
        if (storedCount < entries)
            CatalogueProgressLog::MissingEntries(fileName, storedCount, entries);
        else if (storedCount > entries)
            CatalogueProgressLog::SurplusEntries(fileName, storedCount, entries);
        stored.resize(entries);
        for (size_t i = storedCount; i < entries; ++i)
            stored[i].*flag_ = catalogueFlag(static_cast<int>(i));
        if (parsed.lastSelectedIndex < 0 || static_cast<size_t>(parsed.lastSelectedIndex) >= entries) {
            if (parsed.lastSelectedIndex != 0)
                CatalogueProgressLog::SelectionOutside(fileName, parsed.lastSelectedIndex, entries);
            parsed.lastSelectedIndex = 0;
        }
        for (size_t i = 0; i < entries; ++i)
            catalogueFlag(static_cast<int>(i)) = stored[i].*flag_;
    }

    std::vector<Entry> Record::*list_;
    bool Entry::*flag_;
};

}  // namespace Velmora::Dentwork::Generic
