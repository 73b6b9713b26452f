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
        nlohmann::json parsed;
        if (!Parse(text, parsed, problem))
            return false;
        return FromJsonOverwrite(parsed, record, source, problem);
    }

    /// As above, for a document already parsed.
    template <class T>
    static bool FromJsonOverwrite(const nlohmann::json& parsed, T& record, const std::string& source,
                                  std::string* problem = nullptr) {
        if (!parsed.is_object()) {
            if (problem)
                *problem = "not a JSON object";
            return false;
        }
        FieldCollector fields;
        record.Reflect(fields);
        LoggingContext ctx;
        ctx.at.file = source;
        ctx.ignoreUnknownFields = true;
        try {
            detail::ReadRecordFields(fields.fields, parsed, ctx);
        } catch (const nlohmann::json::exception& e) {
            // Field readers check kinds first; this only guards against a reader that does not.
            ctx.Error(e.what());
        }
        return true;
    }

    /// Parses `text` as JSON without throwing; false with `problem` ("not valid JSON") otherwise.
    static bool Parse(const std::string& text, nlohmann::json& parsed, std::string* problem = nullptr) {
        try {
            parsed = nlohmann::json::parse(text, nullptr, false);
        } catch (const nlohmann::json::exception&) {
            parsed = nlohmann::json(nlohmann::json::value_t::discarded);
        }
        if (parsed.is_discarded()) {
            if (problem)
                *problem = "not valid JSON";
            return false;
        }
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
