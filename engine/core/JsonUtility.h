#pragma once

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/FieldOps.h"

namespace dw {

/// The engine's JSON record serializer: a record with Reflect to single-line JSON by field name
/// (keys in declaration order, no spaces) and back.
class JsonUtility {
public:
    /// The record as one line of JSON.
    template <class T>
    static std::string ToJson(T& record) {
        FieldCollector fields;
        record.Reflect(fields);
        Json out;
        detail::WriteRecordFields(fields.fields, out);
        return out.dump();
    }

    /// Reads `text` into `record`: keys are matched by name, missing keys keep the record's values,
    /// unknown keys are ignored, a value of the wrong kind keeps the field and is logged with its key.
    /// Returns false (and changes nothing) when the text is not a JSON object.
    template <class T>
    static bool FromJsonOverwrite(const std::string& text, T& record, const std::string& source,
                                  std::string* problem = nullptr) {
        nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            std::string why = parsed.is_discarded() ? "not valid JSON" : "not a JSON object";
            if (problem)
                *problem = why;
            return false;
        }
        FieldCollector fields;
        record.Reflect(fields);
        LoggingContext ctx;
        ctx.at.file = source;
        ctx.ignoreUnknownFields = true;
        detail::ReadRecordFields(fields.fields, parsed, ctx);
        return true;
    }

private:
    class LoggingContext : public ReadContext {
    public:
        Object* LookupId(const std::string&) override { return nullptr; }
        Object* LoadAsset(const std::string&, const std::string&) override { return nullptr; }
        void Error(const std::string& problem) override {
            Debug::LogError(at.file + ": key \"" + at.field + "\": " + problem +
                            "; the field keeps its value");
        }
    };
};

}  // namespace dw
