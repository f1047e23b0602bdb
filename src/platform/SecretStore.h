#pragma once

#include <QString>

// The desktop's secret store, where a sync password is kept: never in a file, a log, an
// argument or a message. Tests put their own in its place.
class SecretStore {
public:
    enum class Result { Ok, NotFound, NoStore };

    virtual ~SecretStore() = default;
    // secret is set only with Ok.
    virtual Result Read(const QString& key, QString& secret) = 0;
    virtual Result Write(const QString& key, const QString& secret) = 0;
};

// The real one, through QtKeychain (libsecret underneath). NoStore where no secret service
// answers within a few seconds.
class KeychainStore final : public SecretStore {
public:
    Result Read(const QString& key, QString& secret) override;
    Result Write(const QString& key, const QString& secret) override;
};

// The key of the password of user on the server at url.
QString SyncSecretKey(const QString& url, const QString& user);
