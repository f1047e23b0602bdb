#pragma once

#include <QString>

// The desktop's secret store, where a sync password is kept: never in a file, a log, an
// argument or a message. The desktop's own is the sync's (common/sync/Keychain.h); tests put
// their own in its place.
class SecretStore {
public:
    enum class Result { Ok, NotFound, NoStore };

    virtual ~SecretStore() = default;
    // secret is set only with Ok.
    virtual Result Read(const QString& key, QString& secret) = 0;
    virtual Result Write(const QString& key, const QString& secret) = 0;
};
