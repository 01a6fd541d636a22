#pragma once
// The remote configuration: a small text file fetched once per run, whose quoted values override
// built-in links and advert settings. The fetch runs in the background (HttpGet, polled once a frame
// by an engine service of the component that started it), so the frame loop never waits. No
// address, no network, an error reply or a damaged value: the callers get their built-in values.
//
// File format: a key's name, then anywhere after it its value between two double quotes
// (`WEBSITE = "https://..."`). The first occurrence of a key's text counts, even inside a longer key.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/HttpGet.h"

class Component;

class ConfigLoader {
public:
    static inline bool isLoading = false;
    static inline bool hasLoaded = false;
    static inline std::optional<std::string> configText;
    // Timeouts and the reply's size limit of the fetch.
    static inline HttpGetOptions fetchOptions{};

    using Callback = std::function<void(const std::string&)>;

    // The file's address: the deployment's "config.url" (the command line's --config-url overrides
    // it), else "config.website" + "package.id" + ".txt?attredirects=0&d=1", else none.
    static std::string Address();

    static void GetValueForKeyAsync(const std::string& key, const std::string& defaultValue, Callback callbackOnDone,
                                    Component& component);
    static void Load(Component& component);
    static std::string ParseValueOfKey(const std::string& key, const std::string& defaultValue);
    // The key's value, or the reason it has none (the text of the error line).
    struct Parsed {
        std::optional<std::string> value;
        std::string error;
    };
    static Parsed TryParseValueOfKey(const std::string& key);

    // Moves a running fetch on; called once a frame.
    static void Poll();
    // Forgets this run's fetch and waiting callers (a test starting a new "run").
    static void Reset();

private:
    struct Waiter {
        std::string key, defaultValue;
        Callback callback;
    };
    static void Finish(bool ok, const std::string& textOrError);
    static inline std::vector<Waiter> waiters;
    static inline std::unique_ptr<HttpGet> request;
    static inline bool hasNoAddress = false;
};
