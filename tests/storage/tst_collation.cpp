/*
 * Checks the text ordering that the program and its database share. Pairs of strings go through
 * both forms of the comparison, and queries on a fresh data set then show that sorting and
 * equality in SQL follow the same rules. Case is ignored beyond ASCII too, while an accent or a
 * different spelling still keeps two texts apart.
 */
#include "StorageFixture.h"

#include "storage/Collation.h"

#include <QTest>

class TstCollation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void compares_data();
    void compares();
    void orderByFollowsCollation();
    void whereEqualityIgnoresCase();
};

namespace {

// The tests look only at the sign of a comparison, so a result of 5 and a result of 1 both count
// as 1.
int Sign(int n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

}  // namespace

void TstCollation::compares_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");

    QTest::newRow("ascii case") << "Smith"
                                << "SMITH" << 0;
    QTest::newRow("ascii order ignores case") << "apple"
                                              << "Banana" << -1;
    QTest::newRow("ascii prefix") << "Smith"
                                  << "smithers" << -1;
    QTest::newRow("empty") << ""
                           << "a" << -1;
    QTest::newRow("both empty") << ""
                                << "" << 0;
    QTest::newRow("latin accents") << "émile"
                                   << "ÉMILE" << 0;
    QTest::newRow("german") << "Ärger"
                            << "äRGER" << 0;
    QTest::newRow("greek") << "Αθήνα"
                           << "αθήνα" << 0;
    // The small form ends in ς, but Σ lowers to σ, so lower-casing letter by letter would leave
    // the two unequal.
    QTest::newRow("greek final sigma") << "ΟΔΟΣ"
                                       << "οδος" << 0;
    QTest::newRow("cyrillic") << "Москва"
                              << "МОСКВА" << 0;
    QTest::newRow("cyrillic order") << "арбуз"
                                    << "Банан" << -1;
    QTest::newRow("accent differs from plain") << "emile"
                                               << "émile" << -1;
    // Each of these letters takes two QChars, a surrogate pair, so folding one QChar at a time
    // would miss that they match.
    QTest::newRow("outside the BMP") << "𐐀"
                                     << "𐐨" << 0;  // Deseret capital and small long I
    QTest::newRow("mixed ascii and not") << "Zoë"
                                         << "ZOË" << 0;
    // As a dictionary: the letters decide first, an accent only between the same letters.
    QTest::newRow("accent after the letters") << "Émile"
                                              << "McDonald" << -1;
    // The accent on the first letter waits: e against f at the end decides, and only a full tie
    // would bring the accent in.
    QTest::newRow("accent second to a later letter") << "émile"
                                                     << "emilf" << -1;
    // ü counts as an accented u, not as ue: after M and u, l meets e, so Müller comes later.
    QTest::newRow("German umlaut") << "Müller"
                                   << "Mueller" << 1;
    QTest::newRow("sharp s") << "Straße"
                             << "Strasse" << 1;
    QTest::newRow("ligature") << "Æsop"
                              << "Aesop" << 1;
    QTest::newRow("digits before letters") << "4th"
                                           << "Ada" << -1;
    QTest::newRow("blank before letters") << "Mc Donald"
                                          << "McDonald" << -1;
    QTest::newRow("hyphenated") << "Anne-Marie"
                                << "Annemarie" << -1;
    QTest::newRow("Latin before Greek and Cyrillic") << "zz"
                                                     << "αα" << -1;
    QTest::newRow("composed and decomposed") << "\u00e9"
                                             << "e\u0301" << 1;  // distinct, in code point order
}

// Swapping the arguments must flip the sign, with 0 staying 0, because sorting relies on that
// symmetry.
void TstCollation::compares() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    QCOMPARE(Sign(Collation::Compare(a, b)), order);
    QCOMPARE(Sign(Collation::Compare(b, a)), -order);
    // The database's form gives the same answer as the program's.
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    QCOMPARE(Sign(Collation::CompareUtf8(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()))), order);
}

void TstCollation::orderByFollowsCollation() {
    FreshDataSet ds;
    for (const char* name : {"zeta", "Émile", "alpha", "ÉMILE2", "Beta", "émile1", "Ωmega", "ωmega2", "Яков", "жук"})
        ds.db->Execute(QStringLiteral("insert into contact_cat (name) values (?)"), {QString::fromUtf8(name)});
    Recordset rs =
        ds.db->OpenRecordset(QStringLiteral("select name from contact_cat order by name"), RecordsetType::ForwardOnly);
    QStringList names;
    for (; !rs.AtEOF(); rs.MoveNext()) names << rs.Text(u"name");
    // Contacts is not inserted above; a fresh data set already holds it. The digits keep names
    // such as émile1 and ÉMILE2 from being equal, which would leave their order open.
    const QStringList expected{"alpha", "Beta",  "Contacts", "Émile", "émile1", "ÉMILE2",
                               "zeta",  "Ωmega", "ωmega2",   "жук",   "Яков"};
    QCOMPARE(names, expected);
}

void TstCollation::whereEqualityIgnoresCase() {
    FreshDataSet ds;
    ds.db->Execute(QStringLiteral("insert into task_cat (name) values (?)"), {QStringLiteral("Ärzte")});
    QCOMPARE(ds.Count(QStringLiteral("select code from task_cat where name = ?"), {QStringLiteral("ÄRZTE")}), 1);
    // This row was not inserted here either: a fresh data set starts with it.
    QCOMPARE(ds.Count(QStringLiteral("select code from task_cat where name = ?"), {QStringLiteral("tasks")}), 1);
    // Equality ignores case but not accents, so the plain A finds nothing.
    QCOMPARE(ds.Count(QStringLiteral("select code from task_cat where name = ?"), {QStringLiteral("Arzte")}), 0);
}

QTEST_GUILESS_MAIN(TstCollation)
#include "tst_collation.moc"
