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
/// Logs a stored entry without a readable flag, `why` saying what it holds (it takes the
/// catalogue's own state).
void UnreadableEntry(const std::string& fileName, size_t index, const std::string& why);
/// Logs an entry list that is not a list (every entry takes the catalogue's own state).
void UnreadableList(const std::string& fileName, const std::string& key);
/// Logs a file that would lock the first level or unown the starter vehicle (it stays open).
void FirstEntryKeptOpen(const std::string& fileName);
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
    /// in the member `flag`; `openFlag` is the flag of an open (unlocked, owned) entry.
    CatalogueProgressMerge(std::vector<Entry> Record::*list, bool Entry::*flag, bool openFlag)
        : list_(list), flag_(flag), openFlag_(openFlag) {}

    /// Replaces `record` by the file `fileName` read through the save store and merged with a
    /// catalogue of `count` entries. A readable file's flags go into the catalogue; entries it
    /// lacks or cannot be read (not an object, no flag of the right kind) take the catalogue's own
    /// flag, entries beyond the catalogue are dropped, and a stored selection outside the catalogue
    /// becomes 0. A first entry the catalogue starts open stays open whatever the file says.
    /// Without a file, or with an unreadable one (kept as "<fileName>.corrupt"), the record is
    /// built from the catalogue's flags with selection 0. Nothing is written. Returns whether a
    /// file was found.
    bool Load(const std::string& fileName, Record& record, int count,
              const CatalogueFlag& catalogueFlag) const {
        const size_t entries = count > 0 ? static_cast<size_t>(count) : 0;
        std::optional<std::string> text = SaveSystem::LoadData(fileName);
        if (text) {
            nlohmann::json document;
            std::string problem;
            if (dw::JsonUtility::Parse(*text, document, &problem) && document.is_object()) {
                Record parsed;
                // The list is read here, entry by entry; the reflected reader takes the rest.
                nlohmann::json list = nlohmann::json(nlohmann::json::value_t::discarded);
                if (auto it = document.find(ListKey()); it != document.end()) {
                    list = std::move(*it);
                    document.erase(it);
                }
                dw::JsonUtility::FromJsonOverwrite(document, parsed, fileName);
                const bool listRead = ReadEntries(fileName, list, parsed, entries, catalogueFlag);
                Merge(fileName, parsed, entries, catalogueFlag, listRead);
                record = std::move(parsed);
                return true;
            }
            CatalogueProgressLog::Unparsable(fileName, problem.empty() ? "not a JSON object" : problem);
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
    // The file's key of the entry list and an entry's key of the flag, from the records' Reflect.
    std::string ListKey() const {
        Record sample;
        return KeyOf(sample, &(sample.*list_));
    }
    std::string FlagKey() const {
        Entry sample;
        return KeyOf(sample, &(sample.*flag_));
    }
    template <class R>
    static std::string KeyOf(R& sample, const void* member) {
        dw::FieldCollector fields;
        sample.Reflect(fields);
        for (const dw::FieldInfo& f : fields.fields) {
            if (f.ptr == member)
                return f.name;
        }
        return {};
    }

    // Fills the record's list from the file's; an entry without a readable flag takes the
    // catalogue's own (a damaged key must not lock a level or unown a vehicle).
    // Returns false when the list is there but is not a list (already logged).
    bool ReadEntries(const std::string& fileName, const nlohmann::json& list, Record& parsed, size_t entries,
                     const CatalogueFlag& catalogueFlag) const {
        std::vector<Entry>& stored = parsed.*list_;
        stored.clear();
        if (list.is_discarded())
            return true;  // no list: every entry is missing
        if (!list.is_array()) {
            CatalogueProgressLog::UnreadableList(fileName, ListKey());
            return false;
        }
        const std::string flagKey = FlagKey();
        stored.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            auto flag = list[i].is_object() ? list[i].find(flagKey) : list[i].end();
            if (list[i].is_object() && flag != list[i].end() && flag->is_boolean()) {
                stored[i].*flag_ = flag->template get<bool>();
            } else if (i < entries) {
                stored[i].*flag_ = catalogueFlag(static_cast<int>(i));
                // Described, not dumped: a damaged entry may nest deeper than a dump can recurse.
                CatalogueProgressLog::UnreadableEntry(fileName, i,
                                                      list[i].is_object()
                                                          ? "no true or false \"" + flagKey + "\""
                                                          : dw::JsonKindName(list[i]) + ", not an object");
            }
        }
        return true;
    }

    // Brings a parsed record to the catalogue's shape, then hands its flags to the catalogue.
    // `listRead` is false when an unreadable list was logged already.
    void Merge(const std::string& fileName, Record& parsed, size_t entries,
               const CatalogueFlag& catalogueFlag, bool listRead) const {
        std::vector<Entry>& stored = parsed.*list_;
        const size_t storedCount = stored.size();
        if (storedCount < entries && listRead)
            CatalogueProgressLog::MissingEntries(fileName, storedCount, entries);
        else if (storedCount > entries)
            CatalogueProgressLog::SurplusEntries(fileName, storedCount, entries);
        stored.resize(entries);
        for (size_t i = storedCount; i < entries; ++i)
            stored[i].*flag_ = catalogueFlag(static_cast<int>(i));
        // The first level and the starter vehicle are always playable.
        if (entries > 0 && catalogueFlag(0) == openFlag_ && stored[0].*flag_ != openFlag_) {
            CatalogueProgressLog::FirstEntryKeptOpen(fileName);
            stored[0].*flag_ = openFlag_;
        }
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
    bool openFlag_;
};

}  // namespace Velmora::Dentwork::Generic
