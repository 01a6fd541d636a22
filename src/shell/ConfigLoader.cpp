/*
 * Fetches the configuration text once and answers requests for single values from it. Requests
 * that arrive before the end of the fetch wait in a list; Load starts the transfer, Poll watches
 * it, and Finish stores the text and calls everyone who waited. After that, requests are answered
 * immediately from the stored text. Failure also counts as loaded, so it leads to default values
 * and not to another attempt.
 */
#include "ConfigLoader.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"
#include "platform/core/Log.h"
#include "platform/system/DeploymentSettings.h"

namespace {
// Polls the fetch at the end of every frame, whatever scene is shown, for as long as the engine runs.
class ConfigFetchPump : public EngineService {
public:
    explicit ConfigFetchPump(Engine&) {}
    ~ConfigFetchPump() override = default;
    void EndFrame() override { ConfigLoader::Poll(); }
};
} // namespace

std::string ConfigLoader::Address() {
    std::string url = DeploymentSettings::Get("config.url");
    if (!url.empty()) return url;
    const std::string site = DeploymentSettings::Get("config.website");
    if (site.empty()) return {};
    return site + DeploymentSettings::Get("package.id") + ".txt?attredirects=0&d=1";
}

void ConfigLoader::GetValueForKeyAsync(const std::string& key, const std::string& defaultValue, Callback callbackOnDone,
                                       Component& component) {
    if (hasLoaded) {
        callbackOnDone(ParseValueOfKey(key, defaultValue));
        return;
    }
    // Queued before Load is called, because without an address Load finishes at once and answers
    // the list before returning. Callers must therefore expect their callback during this very
    // call.
    waiters.push_back({key, defaultValue, std::move(callbackOnDone)});
    if (!isLoading) Load(component);
}

void ConfigLoader::Load(Component& component) {
    if (hasLoaded || isLoading) return;
    isLoading = true;
    const std::string address = Address();
    if (address.empty()) {
        // A deployment without one is a choice, not a fault.
        Log::Info("No remote configuration address in this deployment; built-in values are used");
        hasNoAddress = true;
        Finish(false, {});
        return;
    }
    Log::Info("Loading config from " + address);
    request = std::make_unique<HttpGet>(address, fetchOptions);
    // Requesting the service puts the pump into the engine's frame loop; the Poll below is only
    // the first look at the transfer.
    component.engine().Service<ConfigFetchPump>();
    Poll();
}

void ConfigLoader::Poll() {
    if (!request) return;
    const HttpGet::Status status = request->Poll();
    if (status == HttpGet::Status::Running) return;
    // Taking the request out first makes later polls return early, while the local owner keeps the
    // body or error text alive until Finish has used it.
    const std::unique_ptr<HttpGet> done = std::move(request);
    if (status == HttpGet::Status::Done)
        Finish(true, done->body());
    else
        Finish(false, done->error());
}

void ConfigLoader::Finish(bool ok, const std::string& textOrError) {
    if (ok) {
        configText = textOrError;
        Log::Info("Config file contents:\n==>\n" + textOrError + "\n<==\n");
    } else if (!textOrError.empty()) {
        Log::Error("Error .. " + textOrError);
    }
    isLoading = false;
    hasLoaded = true;
    // Callbacks may ask for more values, which are then answered at once.
    const std::vector<Waiter> waiting = std::move(waiters);
    // A moved-from vector is valid but not guaranteed to be empty, hence the explicit clear.
    waiters.clear();
    for (const Waiter& w : waiting) w.callback(ok ? ParseValueOfKey(w.key, w.defaultValue) : w.defaultValue);
}

std::string ConfigLoader::ParseValueOfKey(const std::string& key, const std::string& defaultValue) {
    if (hasNoAddress) return defaultValue;  // said once, at Load
    if (!configText || configText->empty()) {
        Log::Warning("Using default value for key '" + key + "': '" + defaultValue +
                     "' because config file is empty or failed to load");
        return defaultValue;
    }
    Parsed parsed = TryParseValueOfKey(key);
    if (!parsed.value) {
        Log::Error(parsed.error);
        return defaultValue;
    }
    return *parsed.value;
}

// Needs configText to hold a value, since it is dereferenced unchecked; ParseValueOfKey tests that
// first.
ConfigLoader::Parsed ConfigLoader::TryParseValueOfKey(const std::string& key) {
    const std::string& text = *configText;
    const size_t at = text.find(key);
    if (at == std::string::npos) return {std::nullopt, "Key " + key + " not found in config"};
    const size_t open = text.find('"', at + key.size());
    if (open == std::string::npos) return {std::nullopt, "Value is missing for key " + key + " in config"};
    const size_t close = text.find('"', open + 1);
    if (close == std::string::npos) return {std::nullopt, "Value is corrupt for key " + key + " in config"};
    // An empty pair of quotes counts as an error, so a key can't be used to blank out a default.
    if (close == open + 1) return {std::nullopt, "Value is empty for key " + key + " in config"};
    // For WEBSITE = "abc" the key is found at 0, the opening quote at 10 and the closing one at
    // 14, so 3 characters are taken from position 11.
    std::string value = text.substr(open + 1, close - open - 1);
    Log::Info("Key \"" + key + "\", Value \"" + value + "\"");
    return {std::move(value), {}};
}

// Waiting callers are dropped without being called, and fetchOptions keeps its values.
void ConfigLoader::Reset() {
    request.reset();
    waiters.clear();
    isLoading = hasLoaded = hasNoAddress = false;
    configText.reset();
}
