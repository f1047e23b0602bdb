#pragma once

#include "platform/SecretStore.h"

#include <QString>

// The desktop's secret store, through QtKeychain (libsecret underneath). NoStore where no secret
// service answers within a few seconds. Only the sync keeps a secret, so it lives with the sync.
class KeychainStore final : public SecretStore {
public:
    Result Read(const QString& key, QString& secret) override;
    Result Write(const QString& key, const QString& secret) override;
};

// The key of the password of user on the server at url.
QString SyncSecretKey(const QString& url, const QString& user);
