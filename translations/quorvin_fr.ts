<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AlarmScan</name>
    <message>
        <source>At %1:</source>
        <translation>À %1&#xa0;:</translation>
    </message>
    <message>
        <source>Sorry to interrupt...</source>
        <translation>Désolé de vous interrompre...</translation>
    </message>
</context>
<context>
    <name>Anniversaries</name>
    <message>
        <source>Today</source>
        <translation>Aujourd&apos;hui</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Demain</translation>
    </message>
</context>
<context>
    <name>AnniversaryEditor</name>
    <message>
        <source>New Anniversary</source>
        <translation>Nouvel anniversaire</translation>
    </message>
    <message>
        <source>Edit Anniversary</source>
        <translation>Modifier l&apos;anniversaire</translation>
    </message>
    <message>
        <source>The date &apos;%1&apos; is not a day and month.</source>
        <translation>La date «&#xa0;%1&#xa0;» n&apos;est pas un jour et un mois.</translation>
    </message>
    <message>
        <source>No current record.</source>
        <translation>Aucun enregistrement courant.</translation>
    </message>
    <message>
        <source>birthday</source>
        <translation>anniversaire</translation>
    </message>
    <message>
        <source>Invalid first year.</source>
        <translation>Première année non valide.</translation>
    </message>
    <message>
        <source>Please supply text.</source>
        <translation>Veuillez saisir un texte.</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>&apos;%1&apos; cannot be started with the desktop: its name holds a control character.</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être lancé avec le bureau&#xa0;: son nom contient un caractère de contrôle.</translation>
    </message>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot remove %1: %2</source>
        <translation>Impossible de supprimer %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>Backups</name>
    <message>
        <source>The file &apos;%1&apos; is too large to be backed up.</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» est trop grand pour être sauvegardé.</translation>
    </message>
    <message>
        <source>The backup &apos;%1&apos; already exists.</source>
        <translation>La sauvegarde «&#xa0;%1&#xa0;» existe déjà.</translation>
    </message>
    <message>
        <source>The backup was given up.</source>
        <translation>La sauvegarde a été abandonnée.</translation>
    </message>
    <message>
        <source> (cannot be read)</source>
        <translation> (illisible)</translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; cannot be removed.</source>
        <translation>Le fichier de note «&#xa0;%1&#xa0;» ne peut pas être supprimé.</translation>
    </message>
</context>
<context>
    <name>Categories</name>
    <message>
        <source>Please name the new task category:</source>
        <translation>Veuillez nommer la nouvelle catégorie de tâches&#xa0;:</translation>
    </message>
    <message>
        <source>New Task Category</source>
        <translation>Nouvelle catégorie de tâches</translation>
    </message>
    <message>
        <source>Change task category name to:</source>
        <translation>Renommer la catégorie de tâches en&#xa0;:</translation>
    </message>
    <message>
        <source>Rename Task Category</source>
        <translation>Renommer la catégorie de tâches</translation>
    </message>
    <message>
        <source>Please name the new contact category:</source>
        <translation>Veuillez nommer la nouvelle catégorie de contacts&#xa0;:</translation>
    </message>
    <message>
        <source>New Contact Category</source>
        <translation>Nouvelle catégorie de contacts</translation>
    </message>
    <message>
        <source>Change contact category name to:</source>
        <translation>Renommer la catégorie de contacts en&#xa0;:</translation>
    </message>
    <message>
        <source>Rename Contact Category</source>
        <translation>Renommer la catégorie de contacts</translation>
    </message>
    <message>
        <source>The category was deleted, but %1 of its entries&apos; note files could not be: %2</source>
        <translation>La catégorie a été supprimée, mais %1 fichiers de notes de ses entrées n&apos;ont pas pu l&apos;être&#xa0;: %2</translation>
    </message>
    <message>
        <source>Delete selected category?</source>
        <translation>Supprimer la catégorie sélectionnée&#xa0;?</translation>
    </message>
    <message>
        <source>Delete Task Category</source>
        <translation>Supprimer la catégorie de tâches</translation>
    </message>
    <message>
        <source>Delete Contact Category</source>
        <translation>Supprimer la catégorie de contacts</translation>
    </message>
    <message>
        <source>There is no category called &quot;%1&quot;.</source>
        <translation>Il n&apos;y a pas de catégorie nommée «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The category &apos;%1&apos; can be neither renamed nor deleted.</source>
        <translation>La catégorie «&#xa0;%1&#xa0;» ne peut être ni renommée ni supprimée.</translation>
    </message>
    <message>
        <source>A category name can be at most %1 characters long.</source>
        <translation>Un nom de catégorie ne peut dépasser %1 caractères.</translation>
    </message>
    <message>
        <source>That name is reserved.</source>
        <translation>Ce nom est réservé.</translation>
    </message>
    <message>
        <source>That category already exists.</source>
        <translation>Cette catégorie existe déjà.</translation>
    </message>
    <message>
        <source>There is no category &apos;%1&apos;.</source>
        <translation>Il n&apos;y a pas de catégorie «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The entries of &apos;%1&apos; cannot be moved into it.</source>
        <translation>Les entrées de «&#xa0;%1&#xa0;» ne peuvent pas y être déplacées.</translation>
    </message>
</context>
<context>
    <name>ContactEditor</name>
    <message>
        <source>New Contact</source>
        <translation>Nouveau contact</translation>
    </message>
    <message>
        <source>Edit Contact</source>
        <translation>Modifier le contact</translation>
    </message>
    <message>
        <source>The category &apos;%1&apos; is not in the list.</source>
        <translation>La catégorie «&#xa0;%1&#xa0;» n&apos;est pas dans la liste.</translation>
    </message>
    <message>
        <source>No contact is selected.</source>
        <translation>Aucun contact n&apos;est sélectionné.</translation>
    </message>
    <message>
        <source>The contact no longer exists.</source>
        <translation>Le contact n&apos;existe plus.</translation>
    </message>
    <message>
        <source>The contact&apos;s category no longer exists.</source>
        <translation>La catégorie du contact n&apos;existe plus.</translation>
    </message>
    <message>
        <source>Invalid surname.</source>
        <translation>Nom non valide.</translation>
    </message>
    <message>
        <source>Invalid &apos;File Under&apos; value.</source>
        <translation>Valeur «&#xa0;Classer sous&#xa0;» non valide.</translation>
    </message>
</context>
<context>
    <name>Contacts</name>
    <message>
        <source>Work: </source>
        <translation>Travail&#xa0;: </translation>
    </message>
    <message>
        <source>Home: </source>
        <translation>Domicile&#xa0;: </translation>
    </message>
    <message>
        <source>Mobile: </source>
        <translation>Mobile&#xa0;: </translation>
    </message>
    <message>
        <source>Email: </source>
        <translation>E-mail&#xa0;: </translation>
    </message>
</context>
<context>
    <name>Copy</name>
    <message>
        <source>The entry is no longer in the data set.</source>
        <translation>L&apos;entrée n&apos;est plus dans le jeu de données.</translation>
    </message>
    <message>
        <source>An entry of &apos;%1&apos; cannot be copied.</source>
        <translation>Une entrée de «&#xa0;%1&#xa0;» ne peut pas être copiée.</translation>
    </message>
    <message>
        <source>Work Tel: </source>
        <translation>Tél. travail&#xa0;: </translation>
    </message>
    <message>
        <source>Home Tel: </source>
        <translation>Tél. domicile&#xa0;: </translation>
    </message>
    <message>
        <source>Mobile Tel: </source>
        <translation>Tél. mobile&#xa0;: </translation>
    </message>
    <message>
        <source>Email: </source>
        <translation>E-mail&#xa0;: </translation>
    </message>
</context>
<context>
    <name>DataSetCommands</name>
    <message>
        <source>The alarm sound setting %1 is missing.</source>
        <translation>Le réglage du son de l&apos;alarme %1 manque.</translation>
    </message>
    <message>
        <source>The data set in &apos;%1&apos; is sound.</source>
        <translation>Le jeu de données de «&#xa0;%1&#xa0;» est en bon état.</translation>
    </message>
    <message>
        <source>A new data set was made in &apos;%1&apos;.</source>
        <translation>Un nouveau jeu de données a été créé dans «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The data set in &apos;%1&apos; was backed up to &apos;%2&apos;.</source>
        <translation>Le jeu de données de «&#xa0;%1&#xa0;» a été sauvegardé dans «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>The data set folder &apos;%1&apos; does not exist.</source>
        <translation>Le dossier de jeu de données «&#xa0;%1&#xa0;» n&apos;existe pas.</translation>
    </message>
</context>
<context>
    <name>DataSets</name>
    <message>
        <source>&apos;%1&apos; already exists.</source>
        <translation>«&#xa0;%1&#xa0;» existe déjà.</translation>
    </message>
    <message>
        <source>Fatal: </source>
        <translation>Erreur fatale&#xa0;: </translation>
    </message>
    <message>
        <source>No data set folder is named.</source>
        <translation>Aucun dossier de jeu de données n&apos;est indiqué.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a file, not a data set folder.</source>
        <translation>«&#xa0;%1&#xa0;» est un fichier, pas un dossier de jeu de données.</translation>
    </message>
    <message>
        <source>The data set folder &apos;%1&apos; does not exist.</source>
        <translation>Le dossier de jeu de données «&#xa0;%1&#xa0;» n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The data set in &apos;%1&apos; has no alarm sound setting (%2 is missing).</source>
        <translation>Le jeu de données de «&#xa0;%1&#xa0;» n&apos;a pas de réglage du son de l&apos;alarme (%2 manque).</translation>
    </message>
    <message>
        <source>Find cannot search this data set until it is opened again: </source>
        <translation>La recherche ne pourra parcourir ce jeu de données qu&apos;après sa prochaine ouverture&#xa0;: </translation>
    </message>
    <message>
        <source> Changes to it are refused.</source>
        <translation> Les modifications y sont refusées.</translation>
    </message>
    <message>
        <source>Failed to create new Quorvin data set.</source>
        <translation>Impossible de créer le nouveau jeu de données Quorvin.</translation>
    </message>
    <message>
        <source>These files of the data set could not be made private to you (readable by you alone):
</source>
        <translation>Ces fichiers du jeu de données n&apos;ont pas pu être rendus privés (lisibles par vous seul)&#xa0;:
</translation>
    </message>
    <message>
        <source>The lists of this data set stay slower until it is opened again: </source>
        <translation>Les listes de ce jeu de données restent plus lentes jusqu&apos;à sa prochaine ouverture&#xa0;: </translation>
    </message>
    <message>
        <source>Some note files of this data set could not be put in order:
</source>
        <translation>Certains fichiers de notes de ce jeu de données n&apos;ont pas pu être remis en ordre&#xa0;:
</translation>
    </message>
    <message>
        <source>The note files of this data set could not be compared with its entries: </source>
        <translation>Les fichiers de notes de ce jeu de données n&apos;ont pas pu être comparés à ses entrées&#xa0;: </translation>
    </message>
    <message>
        <source>These old backups could not be removed:
</source>
        <translation>Ces anciennes sauvegardes n&apos;ont pas pu être supprimées&#xa0;:
</translation>
    </message>
    <message>
        <source>Today&apos;s backup of the data set failed: </source>
        <translation>La sauvegarde du jour du jeu de données a échoué&#xa0;: </translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>The database refused the change: %1.</source>
        <translation>La base de données a refusé la modification&#xa0;: %1.</translation>
    </message>
    <message>
        <source>%1 is in use by another program.</source>
        <translation>%1 est utilisée par un autre programme.</translation>
    </message>
    <message>
        <source>The disk is full: %1 cannot grow.</source>
        <translation>Le disque est plein&#xa0;: %1 ne peut pas grandir.</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 ne peut pas être écrite.</translation>
    </message>
    <message>
        <source>%1 cannot be opened.</source>
        <translation>%1 ne peut pas être ouverte.</translation>
    </message>
    <message>
        <source>%1 is not a Quorvin data set.</source>
        <translation>%1 n&apos;est pas un jeu de données Quorvin.</translation>
    </message>
    <message>
        <source>%1 is damaged (%2).</source>
        <translation>%1 est endommagée (%2).</translation>
    </message>
    <message>
        <source>Reading or writing %1 failed (%2).</source>
        <translation>La lecture ou l&apos;écriture de %1 a échoué (%2).</translation>
    </message>
    <message>
        <source>The database %1 reported: %2.</source>
        <translation>La base de données %1 a signalé&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The query &apos;%1&apos; failed: %2.</source>
        <translation>La requête «&#xa0;%1&#xa0;» a échoué&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The database %1 is closed.</source>
        <translation>La base de données %1 est fermée.</translation>
    </message>
    <message>
        <source>The changes to %1 were undone after an earlier failure.</source>
        <translation>Les modifications de %1 ont été annulées après un échec précédent.</translation>
    </message>
    <message>
        <source> Nothing is written to it.</source>
        <translation> Rien n&apos;y est écrit.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 ne peut pas être lue&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1 already exists.</source>
        <translation>%1 existe déjà.</translation>
    </message>
    <message>
        <source>The folder of %1 does not exist.</source>
        <translation>Le dossier de %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>%1 cannot be created.</source>
        <translation>%1 ne peut pas être créée.</translation>
    </message>
    <message>
        <source>%1 is damaged (its last page is cut short).</source>
        <translation>%1 est endommagée (sa dernière page est tronquée).</translation>
    </message>
    <message>
        <source>The file %1 was not found.</source>
        <translation>Le fichier %1 est introuvable.</translation>
    </message>
    <message>
        <source>Out of memory opening %1.</source>
        <translation>Mémoire insuffisante à l&apos;ouverture de %1.</translation>
    </message>
    <message>
        <source>%1 could not be closed.</source>
        <translation>%1 n&apos;a pas pu être fermée.</translation>
    </message>
    <message>
        <source>%1 is read-only; a data set must be writable.</source>
        <translation>%1 est en lecture seule&#xa0;; un jeu de données doit être accessible en écriture.</translation>
    </message>
    <message>
        <source>%1 was opened read-only; nothing is written to it.</source>
        <translation>%1 a été ouverte en lecture seule&#xa0;; rien n&apos;y est écrit.</translation>
    </message>
    <message>
        <source>The database file %1 was removed, renamed or replaced while the data set was open. Nothing more is written, so that no change lands in the wrong file; what was saved before is kept in the file that was open. Close the data set and open it again.</source>
        <translation>Le fichier de base de données %1 a été supprimé, renommé ou remplacé pendant que le jeu de données était ouvert. Plus rien n&apos;est écrit, afin qu&apos;aucune modification n&apos;aboutisse dans le mauvais fichier&#xa0;; ce qui a été enregistré auparavant reste dans le fichier qui était ouvert. Fermez le jeu de données et rouvrez-le.</translation>
    </message>
    <message>
        <source>The lock file %1 is a link; the data set is not opened through it.</source>
        <translation>Le fichier de verrou %1 est un lien&#xa0;; le jeu de données n&apos;est pas ouvert par son intermédiaire.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be opened: %2.</source>
        <translation>Le fichier de verrou %1 ne peut pas être ouvert&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The lock file %1 is not an ordinary file.</source>
        <translation>Le fichier de verrou %1 n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be locked: %2.</source>
        <translation>Le fichier de verrou %1 ne peut pas être verrouillé&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1 is damaged: %2</source>
        <translation>%1 est endommagée&#xa0;: %2</translation>
    </message>
    <message>
        <source>A failed change to %1 could not be undone (%2); close the data set and open it again.</source>
        <translation>Une modification de %1 qui a échoué n&apos;a pas pu être annulée (%2)&#xa0;; fermez le jeu de données et rouvrez-le.</translation>
    </message>
    <message>
        <source>%1 cannot be copied: %2.</source>
        <translation>%1 ne peut pas être copiée&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The copy %1 was given up: its database closed.</source>
        <translation>La copie %1 a été abandonnée&#xa0;: sa base de données a été fermée.</translation>
    </message>
    <message>
        <source>The copy %1 failed: %2.</source>
        <translation>La copie %1 a échoué&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The copy %1 could not be closed.</source>
        <translation>La copie %1 n&apos;a pas pu être fermée.</translation>
    </message>
</context>
<context>
    <name>Deletion</name>
    <message>
        <source>Are you sure you want to delete the current entry?</source>
        <translation>Voulez-vous vraiment supprimer l&apos;entrée courante&#xa0;?</translation>
    </message>
    <message>
        <source>Deleting appointments...</source>
        <translation>Suppression des rendez-vous...</translation>
    </message>
    <message>
        <source>Deleting day-notes...</source>
        <translation>Suppression des notes du jour...</translation>
    </message>
    <message>
        <source>The entries were deleted, but %1 of their note files could not be: %2</source>
        <translation>Les entrées ont été supprimées, mais %1 de leurs fichiers de notes n&apos;ont pas pu l&apos;être&#xa0;: %2</translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; cannot be deleted: it is a folder.</source>
        <translation>Le fichier de note «&#xa0;%1&#xa0;» ne peut pas être supprimé&#xa0;: c&apos;est un dossier.</translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; cannot be deleted: %2.</source>
        <translation>Le fichier de note «&#xa0;%1&#xa0;» ne peut pas être supprimé&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Only appointments and day-notes are deleted by date.</source>
        <translation>Seuls les rendez-vous et les notes du jour sont supprimés par date.</translation>
    </message>
    <message>
        <source>The entry is no longer in the data set.</source>
        <translation>L&apos;entrée n&apos;est plus dans le jeu de données.</translation>
    </message>
    <message>
        <source>Its note is left in &apos;%1&apos;: %2.</source>
        <translation>Sa note reste dans «&#xa0;%1&#xa0;»&#xa0;: %2.</translation>
    </message>
</context>
<context>
    <name>Diary</name>
    <message>
        <source>(?th)</source>
        <translation>(?e)</translation>
    </message>
</context>
<context>
    <name>DiaryControls</name>
    <message>
        <source>Date:</source>
        <translation>Date&#xa0;:</translation>
    </message>
    <message>
        <source> &amp;Time:</source>
        <translation> &amp;Heure&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Alarm:</source>
        <translation>A&amp;larme&#xa0;:</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Texte&#xa0;:</translation>
    </message>
</context>
<context>
    <name>DiaryEditor</name>
    <message>
        <source>Invalid time.</source>
        <translation>Heure non valide.</translation>
    </message>
    <message>
        <source>Invalid alarm.</source>
        <translation>Alarme non valide.</translation>
    </message>
    <message>
        <source>Please supply text.</source>
        <translation>Veuillez saisir un texte.</translation>
    </message>
    <message>
        <source>The Info Plus note &apos;%1&apos; cannot be renamed to &apos;%2&apos;: %3.</source>
        <translation>La note Info Plus «&#xa0;%1&#xa0;» ne peut pas être renommée en «&#xa0;%2&#xa0;»&#xa0;: %3.</translation>
    </message>
    <message>
        <source>Invalid repeat period.</source>
        <translation>Période de répétition non valide.</translation>
    </message>
    <message>
        <source>Invalid repeat total.</source>
        <translation>Nombre de répétitions non valide.</translation>
    </message>
    <message>
        <source>No entry is selected.</source>
        <translation>Aucune entrée n&apos;est sélectionnée.</translation>
    </message>
    <message>
        <source>The selected row holds no entry.</source>
        <translation>La ligne sélectionnée ne contient aucune entrée.</translation>
    </message>
    <message>
        <source>The entry cannot be found; it may have been deleted.</source>
        <translation>L&apos;entrée est introuvable&#xa0;; elle a peut-être été supprimée.</translation>
    </message>
</context>
<context>
    <name>FieldValues</name>
    <message>
        <source>&apos;%1&apos; is not %2, as the field &apos;%3&apos; needs.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas %2, comme l&apos;exige le champ «&#xa0;%3&#xa0;».</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>un nombre</translation>
    </message>
    <message>
        <source>The value %1 is too large for the field &apos;%2&apos;.</source>
        <translation>La valeur %1 est trop grande pour le champ «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>Yes or No</source>
        <translation>Oui ou Non</translation>
    </message>
    <message>
        <source>a date</source>
        <translation>une date</translation>
    </message>
    <message>
        <source>a time of day</source>
        <translation>une heure</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>un texte</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer ?</translation>
    </message>
</context>
<context>
    <name>FileLists</name>
    <message>
        <source>Device unavailable</source>
        <translation>Périphérique non disponible</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Erreur d&apos;accès au chemin ou au fichier</translation>
    </message>
</context>
<context>
    <name>Find</name>
    <message>
        <source>Preparing the entries for Find...</source>
        <translation>Préparation des entrées pour la recherche...</translation>
    </message>
    <message>
        <source>This data set has no search index yet; it is made when the data set is opened again.</source>
        <translation>Ce jeu de données n&apos;a pas encore d&apos;index de recherche&#xa0;; il sera créé à la prochaine ouverture du jeu de données.</translation>
    </message>
    <message>
        <source>Appointment</source>
        <translation>Rendez-vous</translation>
    </message>
    <message>
        <source>Day-note</source>
        <translation>Note du jour</translation>
    </message>
    <message>
        <source>Anniversary</source>
        <translation>Anniversaire</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Tâche</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
</context>
<context>
    <name>FlexGrid</name>
    <message>
        <source>Invalid property value</source>
        <translation>Valeur de propriété non valide</translation>
    </message>
    <message>
        <source>Invalid Row value</source>
        <translation>Valeur de ligne non valide</translation>
    </message>
    <message>
        <source>Invalid Column value</source>
        <translation>Valeur de colonne non valide</translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation>Indice hors limites</translation>
    </message>
</context>
<context>
    <name>ForAlphabet</name>
    <message>
        <source>Alphabet</source>
        <translation>Alphabet</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ForAnniversaries</name>
    <message>
        <source>New Anniversary</source>
        <translation>Nouvel anniversaire</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Date&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;First Year:</source>
        <translation>&amp;1re année&#xa0;:</translation>
    </message>
    <message>
        <source>Text:  </source>
        <translation>Texte&#xa0;:  </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ForCalendar</name>
    <message>
        <source>Sun</source>
        <translation>Dim</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Lun</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mer</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Jeu</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Ven</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sam</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ForCategories</name>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>&amp;Tasks</source>
        <translation>&amp;Tâches</translation>
    </message>
    <message>
        <source>&amp;Contacts</source>
        <translation>&amp;Contacts</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouvelle</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Renommer</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
</context>
<context>
    <name>ForCategoryDelete</name>
    <message>
        <source>Move all category entries to:</source>
        <translation>Déplacer toutes les entrées vers&#xa0;:</translation>
    </message>
    <message>
        <source>Delete all category entries.</source>
        <translation>Supprimer toutes les entrées.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ForContacts</name>
    <message>
        <source>Surname:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;File Under:</source>
        <translation>&amp;Classer&#xa0;:</translation>
    </message>
    <message>
        <source>Other Names:</source>
        <translation>Prénoms&#xa0;:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse&#xa0;:</translation>
    </message>
    <message>
        <source>Work Tel:</source>
        <translation>Tél. travail&#xa0;:</translation>
    </message>
    <message>
        <source>Home Tel:</source>
        <translation>Tél. domicile&#xa0;:</translation>
    </message>
    <message>
        <source>Mobile Tel:</source>
        <translation>Tél. mobile&#xa0;:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-mail&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ForDelete</name>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>&amp;Appointments</source>
        <translation>&amp;Rendez-vous</translation>
    </message>
    <message>
        <source>&amp;Day-notes</source>
        <translation>&amp;Notes du jour</translation>
    </message>
    <message>
        <source>Between:</source>
        <translation>Entre&#xa0;:</translation>
    </message>
    <message>
        <source>and:</source>
        <translation>et&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ForDiaryEdit</name>
    <message>
        <source>Edit Diary Entry</source>
        <translation>Modifier l&apos;entrée de l&apos;agenda</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ForDiaryNew</name>
    <message>
        <source>New Diary Entry</source>
        <translation>Nouvelle entrée de l&apos;agenda</translation>
    </message>
    <message>
        <source>&amp;Repeat:</source>
        <translation>&amp;Répéter&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Monthly</source>
        <translation>&amp;Mensuel</translation>
    </message>
    <message>
        <source>&amp;Every</source>
        <translation>&amp;Tous les</translation>
    </message>
    <message>
        <source>day(s)</source>
        <translation>jour(s)</translation>
    </message>
    <message>
        <source>For a total of</source>
        <translation>Pour un total de</translation>
    </message>
    <message>
        <source>entries.</source>
        <translation>entrées.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ForFind</name>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Words to find</source>
        <translation>Mots à rechercher</translation>
    </message>
    <message>
        <source>No entry holds these words.</source>
        <translation>Aucune entrée ne contient ces mots.</translation>
    </message>
    <message>
        <source>The newest %1 entries.</source>
        <translation>Les %1 entrées les plus récentes.</translation>
    </message>
    <message>
        <source>1 entry.</source>
        <translation>1 entrée.</translation>
    </message>
    <message>
        <source>%1 entries.</source>
        <translation>%1 entrées.</translation>
    </message>
    <message>
        <source>That entry is no longer there.</source>
        <translation>Cette entrée n&apos;existe plus.</translation>
    </message>
</context>
<context>
    <name>ForInfoPlus</name>
    <message>
        <source>Info Plus</source>
        <translation>Info Plus</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Effacer</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ForMain</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Info &amp;Plus</source>
        <translation>Info &amp;Plus</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Nouveau...</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>Par &amp;défaut</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exporter...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importer...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>À &amp;propos...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>Ca&amp;tegories...</source>
        <translation>&amp;Catégories...</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>&amp;Supprimer...</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Rechercher...</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>Co&amp;pier</translation>
    </message>
    <message>
        <source>Copy &amp;Email</source>
        <translation>Copier l&apos;&amp;e-mail</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Alarm Sound...</source>
        <translation>&amp;Son de l&apos;alarme...</translation>
    </message>
    <message>
        <source>Shortcut specifies an Quorvin data set folder name that doesn&apos;t exist.</source>
        <translation>Le raccourci indique un dossier de jeu de données Quorvin qui n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Failed to open Quorvin data set.</source>
        <translation>Impossible d&apos;ouvrir le jeu de données Quorvin.</translation>
    </message>
    <message>
        <source>Quorvin - %1</source>
        <translation>Quorvin - %1</translation>
    </message>
    <message>
        <source>New Data Set - Quorvin</source>
        <extracomment>Starts with the letter N, as every caption of a new data set does: the folder dialog tells by it that it is asked for a new folder.</extracomment>
        <translation>Nouveau jeu de données - Quorvin</translation>
    </message>
    <message>
        <source>Open Data Set - Quorvin</source>
        <extracomment>Must not start with the letter N (see &quot;New Data Set - Quorvin&quot;).</extracomment>
        <translation>Ouvrir un jeu de données - Quorvin</translation>
    </message>
    <message>
        <source>No Quorvin data set.</source>
        <translation>Pas de jeu de données Quorvin.</translation>
    </message>
    <message>
        <source>Quorvin 1.0

A personal organiser: diary, anniversaries, tasks and contacts.</source>
        <translation>Quorvin 1.0

Un organiseur personnel&#xa0;: agenda, anniversaires, tâches et contacts.</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics);;vCard files (*.vcf)</source>
        <translation>Fichiers iCalendar (*.ics);;Fichiers vCard (*.vcf)</translation>
    </message>
    <message>
        <source>Export - Quorvin</source>
        <translation>Exporter - Quorvin</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>Exportation...</translation>
    </message>
    <message>
        <source>Import - Quorvin</source>
        <translation>Importer - Quorvin</translation>
    </message>
    <message>
        <source>Importing...</source>
        <translation>Importation...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>Imp&amp;rimer...</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>&amp;Aperçu avant impression...</translation>
    </message>
    <message>
        <source>Export as PDF - Quorvin</source>
        <translation>Exporter en PDF - Quorvin</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Export as PD&amp;F...</source>
        <translation>Exporter en PD&amp;F...</translation>
    </message>
    <message>
        <source>&amp;Notify of Every Alarm</source>
        <translation>&amp;Notifier chaque alarme</translation>
    </message>
    <message>
        <source>&amp;Show Quorvin</source>
        <translation>&amp;Afficher Quorvin</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>Aujourd&apos;&amp;hui</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>No appointments</source>
        <translation>Aucun rendez-vous</translation>
    </message>
    <message>
        <source>&amp;Keep Running for Alarms</source>
        <translation>Continuer pour les a&amp;larmes</translation>
    </message>
    <message>
        <source>&amp;Restore from Backup...</source>
        <translation>Restaurer depuis une sauve&amp;garde...</translation>
    </message>
    <message>
        <source>This data set has no backups yet.</source>
        <translation>Ce jeu de données n&apos;a encore aucune sauvegarde.</translation>
    </message>
    <message>
        <source>Put the data set back as it was in the backup of %1?

What it holds now is kept as a backup of its own.</source>
        <translation>Remettre le jeu de données dans l&apos;état de la sauvegarde du %1&#xa0;?

Son contenu actuel est conservé dans une sauvegarde à part.</translation>
    </message>
    <message>
        <source>Restore from Backup - Quorvin</source>
        <translation>Restaurer depuis une sauvegarde - Quorvin</translation>
    </message>
    <message>
        <source>S&amp;ync Settings...</source>
        <translation>Réglages de s&amp;ynchronisation...</translation>
    </message>
    <message>
        <source>&amp;Sync Now</source>
        <translation>Synchroniser &amp;maintenant</translation>
    </message>
    <message>
        <source>Start &amp;with the Desktop</source>
        <translation>Lancer avec le &amp;bureau</translation>
    </message>
</context>
<context>
    <name>ForNameDataDir</name>
    <message>
        <source>Please specify a new folder for your Quorvin data.</source>
        <translation>Veuillez indiquer un nouveau dossier pour vos données Quorvin.</translation>
    </message>
    <message>
        <source>Please specify the data set folder.</source>
        <translation>Veuillez indiquer le dossier du jeu de données.</translation>
    </message>
    <message>
        <source>That device is not ready.</source>
        <translation>Ce périphérique n&apos;est pas prêt.</translation>
    </message>
    <message>
        <source>Quorvin keeps its data files in a separate folder. This makes it easy for archiving and backup, e.g., simply drag the whole folder in Explorer. If more than one set of Quorvin data is required -- for more than one user, each with their own data, for instance -- create as many additional folders as necessary later with the File-New menu choice.</source>
        <translation>Quorvin range ses fichiers de données dans un dossier à part. L&apos;archivage et la sauvegarde en sont facilités&#xa0;: il suffit par exemple de faire glisser tout le dossier dans le gestionnaire de fichiers. S&apos;il faut plusieurs jeux de données Quorvin – pour plusieurs utilisateurs ayant chacun leurs propres données, par exemple –, créez plus tard autant de dossiers supplémentaires que nécessaire avec le menu Fichier &gt; Nouveau.</translation>
    </message>
    <message>
        <source>New Data - Quorvin</source>
        <extracomment>Starts with the letter N, as every caption of a new data set does.</extracomment>
        <translation>Nouvelles données - Quorvin</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>More information</source>
        <translation>Plus d&apos;informations</translation>
    </message>
</context>
<context>
    <name>ForPrint</name>
    <message>
        <source>Print - Quorvin</source>
        <translation>Imprimer - Quorvin</translation>
    </message>
    <message>
        <source>The &amp;day</source>
        <translation>La &amp;journée</translation>
    </message>
    <message>
        <source>The &amp;week (seven days from the date)</source>
        <translation>La &amp;semaine (sept jours à partir de la date)</translation>
    </message>
    <message>
        <source>The &amp;month</source>
        <translation>Le &amp;mois</translation>
    </message>
    <message>
        <source>The current &amp;letter</source>
        <translation>La &amp;lettre courante</translation>
    </message>
    <message>
        <source>&amp;All letters</source>
        <translation>&amp;Toutes les lettres</translation>
    </message>
    <message>
        <source>Each entry&apos;s &amp;Info Plus note below it</source>
        <translation>La note &amp;Info Plus de chaque entrée en dessous</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ForQuorvin</name>
    <message>
        <source>Sorry to interrupt...</source>
        <translation>Désolé de vous interrompre...</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>ForRestoreBackup</name>
    <message>
        <source>Restore from Backup - Quorvin</source>
        <translation>Restaurer depuis une sauvegarde - Quorvin</translation>
    </message>
    <message>
        <source>Choose the backup to put the data set back to:</source>
        <translation>Choisissez la sauvegarde à laquelle ramener le jeu de données&#xa0;:</translation>
    </message>
</context>
<context>
    <name>ForSyncSettings</name>
    <message>
        <source>(none)</source>
        <translation>(aucun)</translation>
    </message>
    <message>
        <source>Sync Settings - Quorvin</source>
        <translation>Réglages de synchronisation - Quorvin</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Tester</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Server address:</source>
        <translation>Adresse du &amp;serveur&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Nom d&apos;&amp;utilisateur&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Mot de &amp;passe&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Calendar:</source>
        <translation>&amp;Calendrier&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Address book:</source>
        <translation>Carnet d&apos;&amp;adresses&#xa0;:</translation>
    </message>
    <message>
        <source>Looking for the calendars and address books...</source>
        <translation>Recherche des agendas et des carnets d&apos;adresses...</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted by the system.

SHA-256 fingerprint:
%1

Trust this certificate for %2?</source>
        <translation>Le système ne fait pas confiance au certificat du serveur.

Empreinte SHA-256&#xa0;:
%1

Faire confiance à ce certificat pour %2&#xa0;?</translation>
    </message>
    <message>
        <source>Connected: %1 calendar(s), %2 address book(s).</source>
        <translation>Connecté&#xa0;: %1 agenda(s), %2 carnet(s) d&apos;adresses.</translation>
    </message>
</context>
<context>
    <name>ForTasks</name>
    <message>
        <source>Priority:</source>
        <translation>Priorité&#xa0;:</translation>
    </message>
    <message>
        <source> &amp;Date:</source>
        <translation> &amp;Date&#xa0;:</translation>
    </message>
    <message>
        <source>Co&amp;mpleted</source>
        <translation>&amp;Terminée</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Texte&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ForWavSelect</name>
    <message>
        <source>That device is not ready.</source>
        <translation>Ce périphérique n&apos;est pas prêt.</translation>
    </message>
    <message>
        <source>Select Alarm Sound</source>
        <translation>Choisir le son de l&apos;alarme</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Écouter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>InfoPlus</name>
    <message>
        <source>The entry is no longer in the data set.</source>
        <translation>L&apos;entrée n&apos;est plus dans le jeu de données.</translation>
    </message>
    <message>
        <source> The note opens empty.</source>
        <translation> La note s&apos;ouvre vide.</translation>
    </message>
    <message>
        <source>Delete Info Plus from selected entry?</source>
        <translation>Supprimer l&apos;Info Plus de l&apos;entrée sélectionnée&#xa0;?</translation>
    </message>
</context>
<context>
    <name>Interchange</name>
    <message>
        <source>The export was stopped.</source>
        <translation>L&apos;exportation a été arrêtée.</translation>
    </message>
    <message>
        <source>the line is %1 bytes long; at most %2 are read.</source>
        <translation>la ligne fait %1 octets&#xa0;; au plus %2 sont lus.</translation>
    </message>
    <message>
        <source>the line is not valid UTF-8.</source>
        <translation>la ligne n&apos;est pas de l&apos;UTF-8 valide.</translation>
    </message>
    <message>
        <source>the line holds a NUL character.</source>
        <translation>la ligne contient un caractère NUL.</translation>
    </message>
    <message>
        <source>the line stands outside BEGIN:VCALENDAR and END:VCALENDAR.</source>
        <translation>la ligne se trouve hors de BEGIN:VCALENDAR et END:VCALENDAR.</translation>
    </message>
    <message>
        <source>BEGIN:%1 stands outside a VCALENDAR.</source>
        <translation>BEGIN:%1 se trouve hors d&apos;un VCALENDAR.</translation>
    </message>
    <message>
        <source>a VCALENDAR begins inside another component.</source>
        <translation>un VCALENDAR commence à l&apos;intérieur d&apos;un autre composant.</translation>
    </message>
    <message>
        <source>the components are nested too deeply.</source>
        <translation>les composants sont imbriqués trop profondément.</translation>
    </message>
    <message>
        <source>END:%1 ends nothing that began.</source>
        <translation>END:%1 ne termine rien de commencé.</translation>
    </message>
    <message>
        <source>BEGIN:%1 is never ended.</source>
        <translation>BEGIN:%1 n&apos;est jamais terminé.</translation>
    </message>
    <message>
        <source>END:%1 where %2 begun at line %3 should end.</source>
        <translation>END:%1 là où %2, commencé à la ligne %3, devrait se terminer.</translation>
    </message>
    <message>
        <source>The file holds no VCALENDAR.</source>
        <translation>Le fichier ne contient aucun VCALENDAR.</translation>
    </message>
    <message>
        <source>the date is missing or not a date.</source>
        <translation>la date manque ou n&apos;est pas une date.</translation>
    </message>
    <message>
        <source>%1-%2-%3 is no date.</source>
        <translation>%1-%2-%3 n&apos;est pas une date.</translation>
    </message>
    <message>
        <source>%1:%2:%3 is no time of day.</source>
        <translation>%1:%2:%3 n&apos;est pas une heure.</translation>
    </message>
    <message>
        <source>the property has no value.</source>
        <translation>la propriété n&apos;a pas de valeur.</translation>
    </message>
    <message>
        <source>the repeat rule has no frequency.</source>
        <translation>la règle de répétition n&apos;a pas de fréquence.</translation>
    </message>
    <message>
        <source>the %1 cannot be read.</source>
        <translation>%1 ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The import was stopped.</source>
        <translation>L&apos;importation a été arrêtée.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Ligne %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>appointment</source>
        <translation>rendez-vous</translation>
    </message>
    <message>
        <source>day-note</source>
        <translation>note du jour</translation>
    </message>
    <message>
        <source>anniversary</source>
        <translation>anniversaire</translation>
    </message>
    <message>
        <source>task</source>
        <translation>tâche</translation>
    </message>
    <message>
        <source>contact</source>
        <translation>contact</translation>
    </message>
    <message>
        <source>appointments</source>
        <translation>rendez-vous</translation>
    </message>
    <message>
        <source>day-notes</source>
        <translation>notes du jour</translation>
    </message>
    <message>
        <source>anniversaries</source>
        <translation>anniversaires</translation>
    </message>
    <message>
        <source>tasks</source>
        <translation>tâches</translation>
    </message>
    <message>
        <source>contacts</source>
        <translation>contacts</translation>
    </message>
    <message>
        <source>No entries</source>
        <translation>Aucune entrée</translation>
    </message>
    <message>
        <source>%1 added</source>
        <translation>Ajout&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 exported</source>
        <translation>Exportation&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1; %2 skipped</source>
        <translation>%1&#xa0;; ignorés&#xa0;: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither an iCalendar file (.ics) nor a vCard file (.vcf).</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est ni un fichier iCalendar (.ics) ni un fichier vCard (.vcf).</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be written: %2.</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être écrit&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; does not exist.</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» n&apos;existe pas.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be read: %2.</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être lu&#xa0;: %2.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was not imported. %2</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;a pas été importé. %2</translation>
    </message>
    <message>
        <source>The data set folder &apos;%1&apos; does not exist.</source>
        <translation>Le dossier de jeu de données «&#xa0;%1&#xa0;» n&apos;existe pas.</translation>
    </message>
    <message>
        <source>the line has no name and value (&quot;%1&quot;).</source>
        <translation>la ligne n&apos;a ni nom ni valeur («&#xa0;%1&#xa0;»).</translation>
    </message>
    <message>
        <source>a property has no name.</source>
        <translation>une propriété n&apos;a pas de nom.</translation>
    </message>
    <message>
        <source>BEGIN:%1 is no vCard.</source>
        <translation>BEGIN:%1 n&apos;est pas une vCard.</translation>
    </message>
    <message>
        <source>a vCard begins inside another one, which has no END:VCARD.</source>
        <translation>une vCard commence à l&apos;intérieur d&apos;une autre, qui n&apos;a pas de END:VCARD.</translation>
    </message>
    <message>
        <source>END:%1 ends no vCard.</source>
        <translation>END:%1 ne termine aucune vCard.</translation>
    </message>
    <message>
        <source>the vCard beginning at line %1 has no VERSION.</source>
        <translation>la vCard commençant à la ligne %1 n&apos;a pas de VERSION.</translation>
    </message>
    <message>
        <source>vCard version &quot;%1&quot; is not read (2.1, 3.0 and 4.0 are).</source>
        <translation>la version de vCard «&#xa0;%1&#xa0;» n&apos;est pas lue (2.1, 3.0 et 4.0 le sont).</translation>
    </message>
    <message>
        <source>the property is longer than %1 bytes.</source>
        <translation>la propriété dépasse %1 octets.</translation>
    </message>
    <message>
        <source>the vCard beginning here has no END:VCARD.</source>
        <translation>la vCard qui commence ici n&apos;a pas de END:VCARD.</translation>
    </message>
    <message>
        <source>The time zone &quot;%1&quot; (line %2) changes more often than on a few days a year and was left out.</source>
        <translation>Le fuseau horaire «&#xa0;%1&#xa0;» (ligne %2) change plus souvent que quelques jours par an et a été laissé de côté.</translation>
    </message>
    <message>
        <source>%1 more events were cut the same way.</source>
        <translation>%1 autres événements ont été coupés de la même façon.</translation>
    </message>
    <message>
        <source>1 alarm would ring outside the years 1000 to 9999 and was left off.</source>
        <translation>1 alarme sonnerait hors des années 1000 à 9999 et a été laissée de côté.</translation>
    </message>
    <message>
        <source>%1 alarms would ring outside the years 1000 to 9999 and were left off.</source>
        <translation>%1 alarmes sonneraient hors des années 1000 à 9999 et ont été laissées de côté.</translation>
    </message>
    <message>
        <source>The repeat rule of &quot;%1&quot; cannot be followed: its first date taken.</source>
        <translation>La règle de répétition de «&#xa0;%1&#xa0;» ne peut pas être suivie&#xa0;: sa première date a été retenue.</translation>
    </message>
    <message>
        <source>The repeat rule of &quot;%1&quot; was followed no further than %2: %3 of its occurrences taken, the rest left out.</source>
        <translation>La règle de répétition de «&#xa0;%1&#xa0;» n&apos;a été suivie que jusqu&apos;au %2&#xa0;: %3 de ses occurrences retenues, le reste laissé de côté.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 et %2 de plus</translation>
    </message>
    <message>
        <source>1 property could not be read and was left out: %1.</source>
        <translation>1 propriété n&apos;a pas pu être lue et a été laissée de côté&#xa0;: %1.</translation>
    </message>
    <message>
        <source>%1 properties could not be read and were left out: %2.</source>
        <translation>%1 propriétés n&apos;ont pas pu être lues et ont été laissées de côté&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The file holds more than %1 entries: %1 of them taken, the rest left out.</source>
        <translation>Le fichier contient plus de %1 entrées&#xa0;: %1 retenues, le reste laissé de côté.</translation>
    </message>
    <message>
        <source>The notes would take more than %1 MB: the rest of them left out.</source>
        <translation>Les notes occuperaient plus de %1 Mo&#xa0;: le reste a été laissé de côté.</translation>
    </message>
    <message>
        <source>line %1 %2</source>
        <translation>ligne %1 %2</translation>
    </message>
    <message>
        <source>The note is too long to be kept: %1 bytes, at most %2.</source>
        <translation>La note est trop longue pour être conservée&#xa0;: %1 octets, au plus %2.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB; no calendar or address book is.</source>
        <translation>Le fichier dépasse %1 Mo&#xa0;; aucun agenda ni carnet d&apos;adresses n&apos;est aussi grand.</translation>
    </message>
    <message>
        <source>the line cannot be decoded as text.</source>
        <translation>la ligne ne peut pas être décodée comme du texte.</translation>
    </message>
    <message>
        <source>The note file</source>
        <translation>Le fichier de note</translation>
    </message>
</context>
<context>
    <name>ModCommon</name>
    <message>
        <source>[All categories]</source>
        <translation>[Toutes catégories]</translation>
    </message>
</context>
<context>
    <name>Mode</name>
    <message>
        <source>Diary</source>
        <translation>Agenda</translation>
    </message>
    <message>
        <source>Anniversaries</source>
        <translation>Anniversaires</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Tâches</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
</context>
<context>
    <name>NoteFiles</name>
    <message>
        <source>&apos;%1&apos; %2 and cannot be removed.</source>
        <translation>«&#xa0;%1&#xa0;» %2 et ne peut pas être supprimé.</translation>
    </message>
    <message>
        <source>was left by a save or an import that did not finish</source>
        <translation>a été laissé par un enregistrement ou une importation inachevés</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was set aside by a deletion that did not happen.</source>
        <translation>«&#xa0;%1&#xa0;» a été mis de côté par une suppression qui n&apos;a pas eu lieu.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be put back as &apos;%2&apos;.</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être remis en place sous le nom «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>was left by a deletion</source>
        <translation>a été laissé par une suppression</translation>
    </message>
    <message>
        <source>is the note of an entry that does not exist</source>
        <translation>est la note d&apos;une entrée qui n&apos;existe pas</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a note whose entry says it has none.</source>
        <translation>«&#xa0;%1&#xa0;» est une note dont l&apos;entrée dit ne pas en avoir.</translation>
    </message>
</context>
<context>
    <name>Notes</name>
    <message>
        <source>The table &apos;%1&apos; has no notes.</source>
        <translation>La table «&#xa0;%1&#xa0;» n&apos;a pas de notes.</translation>
    </message>
    <message>
        <source>%1 is not the code of an entry.</source>
        <translation>%1 n&apos;est pas le code d&apos;une entrée.</translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; is too large to open: %2 bytes, at most %3.</source>
        <translation>Le fichier de note «&#xa0;%1&#xa0;» est trop grand pour être ouvert&#xa0;: %2 octets, au plus %3.</translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; is too large to open.</source>
        <translation>Le fichier de note «&#xa0;%1&#xa0;» est trop grand pour être ouvert.</translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; is not a text in UTF-8; it is left as it is.</source>
        <translation>Le fichier de note «&#xa0;%1&#xa0;» n&apos;est pas un texte en UTF-8&#xa0;; il est laissé tel quel.</translation>
    </message>
    <message>
        <source>The note is too long to be kept: %1 bytes, at most %2.</source>
        <translation>La note est trop longue pour être conservée&#xa0;: %1 octets, au plus %2.</translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; cannot be deleted: %2.</source>
        <translation>Le fichier de note «&#xa0;%1&#xa0;» ne peut pas être supprimé&#xa0;: %2.</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
</context>
<context>
    <name>OrdinalSuffix</name>
    <message>
        <source>th</source>
        <comment>after 11, 12, 13, 111, ...</comment>
        <translation>e</translation>
    </message>
    <message>
        <source>st</source>
        <comment>after 1</comment>
        <translation>er</translation>
    </message>
    <message>
        <source>st</source>
        <comment>after 21, 31, 101, ...</comment>
        <translation>e</translation>
    </message>
    <message>
        <source>nd</source>
        <translation>e</translation>
    </message>
    <message>
        <source>rd</source>
        <translation>e</translation>
    </message>
    <message>
        <source>th</source>
        <translation>e</translation>
    </message>
</context>
<context>
    <name>Print</name>
    <message>
        <source>Overdue</source>
        <translation>En retard</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>Alarme %1</translation>
    </message>
    <message>
        <source>All categories</source>
        <translation>Toutes les catégories</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>Du %1 au %2</translation>
    </message>
    <message>
        <source>All letters</source>
        <translation>Toutes les lettres</translation>
    </message>
    <message>
        <source>Letter %1</source>
        <translation>Lettre %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is the data set&apos;s database: choose another file.</source>
        <translation>«&#xa0;%1&#xa0;» est la base de données du jeu de données&#xa0;: choisissez un autre fichier.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be written: %2.</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être écrit&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The data set folder &apos;%1&apos; does not exist.</source>
        <translation>Le dossier de jeu de données «&#xa0;%1&#xa0;» n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
    <message>
        <source>Printed %1</source>
        <translation>Imprimé le %1</translation>
    </message>
    <message>
        <source>+%1 more</source>
        <translation>+%1 de plus</translation>
    </message>
    <message>
        <source>The pages cannot be printed: the printer or file is not ready.</source>
        <translation>Les pages ne peuvent pas être imprimées&#xa0;: l&apos;imprimante ou le fichier n&apos;est pas prêt.</translation>
    </message>
    <message>
        <source>The pages cannot be printed: a new page was refused.</source>
        <translation>Les pages ne peuvent pas être imprimées&#xa0;: une nouvelle page a été refusée.</translation>
    </message>
    <message>
        <source>The pages cannot be printed: the printer or file failed.</source>
        <translation>Les pages ne peuvent pas être imprimées&#xa0;: l&apos;imprimante ou le fichier a échoué.</translation>
    </message>
</context>
<context>
    <name>PrivateFiles</name>
    <message>
        <source>The file</source>
        <translation>Le fichier</translation>
    </message>
    <message>
        <source>The backup file</source>
        <translation>Le fichier de sauvegarde</translation>
    </message>
    <message>
        <source>The note file</source>
        <translation>Le fichier de note</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; is a symbolic link; it is left as it is and nothing is %3 through it.</source>
        <translation>%1 «&#xa0;%2&#xa0;» est un lien symbolique&#xa0;; il est laissé tel quel et rien n&apos;est %3 par son intermédiaire.</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; cannot be %3: it is not an ordinary file (a folder, a device or a pipe); it is left as it is.</source>
        <translation>%1 «&#xa0;%2&#xa0;» ne peut pas être %3&#xa0;: ce n&apos;est pas un fichier ordinaire (un dossier, un périphérique ou un tube)&#xa0;; il est laissé tel quel.</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; does not exist.</source>
        <translation>%1 «&#xa0;%2&#xa0;» n&apos;existe pas.</translation>
    </message>
    <message>
        <source>read</source>
        <translation>lu</translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>ne peut pas être lu&#xa0;: </translation>
    </message>
    <message>
        <source>written</source>
        <translation>écrit</translation>
    </message>
    <message>
        <source>cannot be written: </source>
        <translation>ne peut pas être écrit&#xa0;: </translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>cannot be synced to disk: </source>
        <translation>ne peut pas être écrit sur le disque&#xa0;: </translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be renamed to &apos;%2&apos;: %3.</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être renommé en «&#xa0;%2&#xa0;»&#xa0;: %3.</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; cannot be synced to disk: %2.</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» ne peut pas être écrit sur le disque&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; cannot be created: %2.</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» ne peut pas être créé&#xa0;: %2.</translation>
    </message>
    <message>
        <source>it already exists</source>
        <translation>il existe déjà</translation>
    </message>
    <message>
        <source>&apos;%1&apos; already exists.</source>
        <translation>«&#xa0;%1&#xa0;» existe déjà.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be created: %2.</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être créé&#xa0;: %2.</translation>
    </message>
</context>
<context>
    <name>Restore</name>
    <message>
        <source>No data set is open.</source>
        <translation>Aucun jeu de données n&apos;est ouvert.</translation>
    </message>
    <message>
        <source>The backup &apos;%1&apos; was not restored: %2</source>
        <translation>La sauvegarde «&#xa0;%1&#xa0;» n&apos;a pas été restaurée&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>Schema</name>
    <message>
        <source>The data set&apos;s database &apos;%1&apos;</source>
        <translation>La base de données «&#xa0;%1&#xa0;» du jeu de données</translation>
    </message>
    <message>
        <source>%1 was made by a newer version of Quorvin (schema %2; this version knows up to %3).</source>
        <translation>%1 a été créée par une version plus récente de Quorvin (schéma %2&#xa0;; cette version connaît jusqu&apos;à %3).</translation>
    </message>
    <message>
        <source>%1 holds none of its tables; it was never finished.</source>
        <translation>%1 ne contient aucune de ses tables&#xa0;; elle n&apos;a jamais été achevée.</translation>
    </message>
    <message>
        <source>%1 lacks the table &apos;%2&apos;.</source>
        <translation>Il manque à %1 la table «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>%1 lacks the field &apos;%2&apos; of the table &apos;%3&apos;.</source>
        <translation>Il manque à %1 le champ «&#xa0;%2&#xa0;» de la table «&#xa0;%3&#xa0;».</translation>
    </message>
    <message>
        <source>%1 holds the field &apos;%2&apos; of the table &apos;%3&apos; as %4, not as %5.</source>
        <translation>%1 contient le champ «&#xa0;%2&#xa0;» de la table «&#xa0;%3&#xa0;» en tant que %4, et non %5.</translation>
    </message>
    <message>
        <source>%1 has the unknown schema version %2.</source>
        <translation>%1 a la version de schéma inconnue %2.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; of the table &apos;%2&apos; needs a value.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» de la table «&#xa0;%2&#xa0;» exige une valeur.</translation>
    </message>
    <message>
        <source>The text is too long for the field &apos;%1&apos; of the table &apos;%2&apos;, which holds at most %3 characters.</source>
        <translation>Le texte est trop long pour le champ «&#xa0;%1&#xa0;» de la table «&#xa0;%2&#xa0;», qui contient au plus %3 caractères.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; of the table &apos;%2&apos; cannot hold an empty text.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» de la table «&#xa0;%2&#xa0;» ne peut pas contenir un texte vide.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; of the table &apos;%2&apos; holds only Yes or No.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» de la table «&#xa0;%2&#xa0;» ne contient que Oui ou Non.</translation>
    </message>
    <message>
        <source>The value is out of range for the field &apos;%1&apos; of the table &apos;%2&apos; (%3).</source>
        <translation>La valeur est hors limites pour le champ «&#xa0;%1&#xa0;» de la table «&#xa0;%2&#xa0;» (%3).</translation>
    </message>
    <message>
        <source>0 to 255</source>
        <translation>0 à 255</translation>
    </message>
    <message>
        <source>-32768 to 32767</source>
        <translation>-32768 à 32767</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; of the table &apos;%2&apos; holds only dates.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» de la table «&#xa0;%2&#xa0;» ne contient que des dates.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; of the table &apos;%2&apos; holds only times of day.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» de la table «&#xa0;%2&#xa0;» ne contient que des heures.</translation>
    </message>
</context>
<context>
    <name>SelectedEntry</name>
    <message>
        <source>No entry is selected.</source>
        <translation>Aucune entrée n&apos;est sélectionnée.</translation>
    </message>
    <message>
        <source>The selected row holds no entry.</source>
        <translation>La ligne sélectionnée ne contient aucune entrée.</translation>
    </message>
</context>
<context>
    <name>Sheet</name>
    <message>
        <source>Overflow: the sheet cannot show more than 32,768 entries.</source>
        <translation>Dépassement&#xa0;: la feuille ne peut pas afficher plus de 32&#xa0;768 entrées.</translation>
    </message>
</context>
<context>
    <name>SyncDriver</name>
    <message>
        <source>No secret store is running, so the sync password cannot be kept. It is asked for once, and kept until Quorvin ends.</source>
        <translation>Aucun trousseau n&apos;est en cours d&apos;exécution, le mot de passe de synchronisation ne peut donc pas être conservé. Il est demandé une fois et gardé jusqu&apos;à la fermeture de Quorvin.</translation>
    </message>
    <message>
        <source>Sync waits for its password: File &gt; Sync Now.</source>
        <translation>La synchronisation attend son mot de passe&#xa0;: Fichier &gt; Synchroniser maintenant.</translation>
    </message>
    <message>
        <source>Syncing...</source>
        <translation>Synchronisation...</translation>
    </message>
    <message>
        <source>No secret store is running, so the sync password is kept only until Quorvin ends.</source>
        <translation>Aucun trousseau n&apos;est en cours d&apos;exécution, le mot de passe de synchronisation n&apos;est donc gardé que jusqu&apos;à la fermeture de Quorvin.</translation>
    </message>
</context>
<context>
    <name>TaskEditor</name>
    <message>
        <source>The category &quot;%1&quot; is not in the list.</source>
        <translation>La catégorie «&#xa0;%1&#xa0;» n&apos;est pas dans la liste.</translation>
    </message>
    <message>
        <source>No task is selected.</source>
        <translation>Aucune tâche n&apos;est sélectionnée.</translation>
    </message>
    <message>
        <source>The task is no longer in the data set.</source>
        <translation>La tâche n&apos;est plus dans le jeu de données.</translation>
    </message>
    <message>
        <source>The category of the task is no longer in the data set.</source>
        <translation>La catégorie de la tâche n&apos;est plus dans le jeu de données.</translation>
    </message>
    <message>
        <source>New Task</source>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Modifier la tâche</translation>
    </message>
    <message>
        <source>Invalid priority.</source>
        <translation>Priorité non valide.</translation>
    </message>
    <message>
        <source>Please supply text.</source>
        <translation>Veuillez saisir un texte.</translation>
    </message>
</context>
<context>
    <name>TextFiles</name>
    <message>
        <source>The file &apos;%1&apos; is not a one-line text file: %2.</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» n&apos;est pas un fichier texte d&apos;une ligne&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; does not exist.</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» n&apos;existe pas.</translation>
    </message>
    <message>
        <source>it is a folder, a device or a pipe</source>
        <translation>c&apos;est un dossier, un périphérique ou un tube</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; cannot be read: %2.</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» ne peut pas être lu&#xa0;: %2.</translation>
    </message>
    <message>
        <source>its first line is too long</source>
        <translation>sa première ligne est trop longue</translation>
    </message>
    <message>
        <source>it holds binary data</source>
        <translation>il contient des données binaires</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>ce n&apos;est pas du texte UTF-8</translation>
    </message>
    <message>
        <source>The path &apos;%1&apos; cannot be stored: it holds both a comma and a double quote.</source>
        <translation>Le chemin «&#xa0;%1&#xa0;» ne peut pas être enregistré&#xa0;: il contient à la fois une virgule et un guillemet double.</translation>
    </message>
    <message>
        <source>The path &apos;%1&apos; cannot be stored: it holds a line break.</source>
        <translation>Le chemin «&#xa0;%1&#xa0;» ne peut pas être enregistré&#xa0;: il contient un saut de ligne.</translation>
    </message>
    <message>
        <source>The path &apos;%1&apos; cannot be stored: it holds a NUL character.</source>
        <translation>Le chemin «&#xa0;%1&#xa0;» ne peut pas être enregistré&#xa0;: il contient un caractère NUL.</translation>
    </message>
    <message>
        <source>The path &apos;%1&apos; cannot be stored: it is too long or not text.</source>
        <translation>Le chemin «&#xa0;%1&#xa0;» ne peut pas être enregistré&#xa0;: il est trop long ou n&apos;est pas du texte.</translation>
    </message>
</context>
<context>
    <name>TimeTexts</name>
    <message>
        <source>Type mismatch: the alarm lead &quot;%1&quot; is not a usable number of minutes.</source>
        <translation>Incompatibilité de type&#xa0;: l&apos;avance de l&apos;alarme «&#xa0;%1&#xa0;» n&apos;est pas un nombre de minutes utilisable.</translation>
    </message>
    <message>
        <source>Type mismatch: the stored alarm &quot;%1&quot; is no date and time.</source>
        <translation>Incompatibilité de type&#xa0;: l&apos;alarme enregistrée «&#xa0;%1&#xa0;» n&apos;est pas une date et une heure.</translation>
    </message>
</context>
<context>
    <name>TrayRoutines</name>
    <message>
        <source>Quorvin keeps running</source>
        <translation>Quorvin continue de fonctionner</translation>
    </message>
    <message>
        <source>Quorvin stays in the tray to ring its alarms. To end it, choose Quit in its tray menu, or Exit in the File menu.</source>
        <translation>Quorvin reste dans la zone de notification pour faire sonner ses alarmes. Pour le fermer, choisissez «&#xa0;Quitter&#xa0;» dans le menu de son icône, ou «&#xa0;Quitter&#xa0;» dans le menu «&#xa0;Fichier&#xa0;».</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>quorvin: no display to show its window on (DISPLAY is not set); start it from a desktop session.
</source>
        <translation>quorvin&#xa0;: aucun écran où afficher sa fenêtre (DISPLAY n&apos;est pas défini)&#xa0;; lancez-le depuis une session de bureau.
</translation>
    </message>
    <message>
        <source>Usage: quorvin [FOLDER | FILE.ics... | FILE.vcf...]
       quorvin --background [FOLDER]
       quorvin --help | --version
       quorvin --export FILE FOLDER | --import FILE FOLDER
       quorvin --sync-setup FOLDER URL USER [--calendar NAME] [--addressbook NAME]
       quorvin --sync FOLDER [--password-stdin]
       quorvin --check FOLDER | --new FOLDER | --backup FOLDER DEST
       quorvin --pdf VIEW FILE FOLDER [--date YYYY-MM-DD] [--notes]

A personal organiser: diary, anniversaries, tasks and contacts.

FOLDER is the data set to open: the whole text after the program&apos;s name, blanks
included, so it needs no quotes. Without it the default data set (named in def_dir.dat
in the current folder) is opened, and on the first start a folder for a new one is asked
for. A folder named --help or --version is opened as ./--help or ./--version.
iCalendar (.ics) and vCard (.vcf) files are offered for import into the default data set.
A second start on a data set that a running Quorvin of the same user holds shows that
one&apos;s window and ends.

  --background  start without showing the window: its icon in the tray only (where the
             desktop has no tray, the window minimised); File &gt; Start with the Desktop
             starts it so
  --help     show this text and exit
  --version  show the version and exit
  --export   write the data set in FOLDER to FILE: its diary, anniversaries and tasks as
             iCalendar (FILE ending in .ics) or its contacts as vCard (.vcf); no window
  --import   add the entries of an iCalendar or vCard FILE to the data set in FOLDER
  --sync-setup  keep the data set in FOLDER in step with a CalDAV/CardDAV server: finds
             the calendar and address book (the first ones unless named) of the account
             at URL; the password is read from standard input
  --sync     sync the data set in FOLDER with its server now; the password comes from
             the secret store, or from standard input with --password-stdin
  --check    check the data set in FOLDER (read-only): its file, its fields, its notes;
             exit code 0 when sound, else each fault on standard error
  --new      make a new data set in FOLDER, as File &gt; New does
  --backup   copy the data set in FOLDER (database, sound setting, notes) to the new folder DEST
  --pdf      write VIEW of the data set in FOLDER to the PDF file FILE, as File &gt; Export as
             PDF... does; no window. VIEW: day, week, month, anniversaries, tasks or contacts;
             --date the day shown (default today), --notes each entry&apos;s Info Plus note below it

The files of a data set are readable by their owner alone. To open quorvin.mdb with the
sqlite3 shell or Python&apos;s sqlite3, load the extension that knows the program&apos;s text order:
  sqlite3 -cmd &apos;.load %1&apos; FOLDER/quorvin.mdb &apos;pragma integrity_check&apos;
</source>
        <translation>Usage&#xa0;: quorvin [DOSSIER | FICHIER.ics... | FICHIER.vcf...]
       quorvin --background [DOSSIER]
       quorvin --help | --version
       quorvin --export FICHIER DOSSIER | --import FICHIER DOSSIER
       quorvin --sync-setup DOSSIER URL UTILISATEUR [--calendar NOM] [--addressbook NOM]
       quorvin --sync DOSSIER [--password-stdin]
       quorvin --check DOSSIER | --new DOSSIER | --backup DOSSIER DEST
       quorvin --pdf VUE FICHIER DOSSIER [--date AAAA-MM-JJ] [--notes]

Un organiseur personnel&#xa0;: agenda, anniversaires, tâches et contacts.

DOSSIER est le jeu de données à ouvrir&#xa0;: tout le texte qui suit le nom du programme,
espaces compris, si bien qu&apos;il n&apos;a pas besoin de guillemets. Sans lui, le jeu de données
par défaut (nommé dans def_dir.dat dans le dossier courant) est ouvert, et au premier
lancement un dossier est demandé pour en créer un. Un dossier nommé --help ou --version
est ouvert en tant que ./--help ou ./--version.
Les fichiers iCalendar (.ics) et vCard (.vcf) sont proposés à l&apos;importation dans le jeu de données par défaut.
Un second lancement sur un jeu de données que tient un Quorvin en cours du même
utilisateur affiche la fenêtre de celui-ci et se termine.

  --background  démarre sans afficher la fenêtre&#xa0;: seulement son icône dans la zone de
             notification (sans zone de notification, la fenêtre réduite)&#xa0;; Fichier &gt;
             Lancer avec le bureau le démarre ainsi
  --help     affiche ce texte et quitte
  --version  affiche la version et quitte
  --export   écrit le jeu de données de DOSSIER dans FICHIER&#xa0;: son agenda, ses
             anniversaires et ses tâches en iCalendar (FICHIER se terminant par .ics) ou
             ses contacts en vCard (.vcf)&#xa0;; sans fenêtre
  --import   ajoute les entrées d&apos;un FICHIER iCalendar ou vCard au jeu de données de
             DOSSIER
  --sync-setup  synchronise le jeu de données de DOSSIER avec un serveur CalDAV/CardDAV&#xa0;:
             trouve l&apos;agenda et le carnet d&apos;adresses (les premiers, sauf s&apos;ils sont
             nommés) du compte à l&apos;URL&#xa0;; le mot de passe est lu sur l&apos;entrée standard
  --sync     synchronise maintenant le jeu de données de DOSSIER avec son serveur&#xa0;; le
             mot de passe vient du trousseau, ou de l&apos;entrée standard avec --password-stdin
  --check    vérifie le jeu de données de DOSSIER (en lecture seule)&#xa0;: son fichier, ses
             champs, ses notes&#xa0;; code de retour 0 s&apos;il est en bon état, sinon chaque
             défaut sur la sortie d&apos;erreur
  --new      crée un nouveau jeu de données dans DOSSIER, comme Fichier &gt; Nouveau
  --backup   copie le jeu de données de DOSSIER (base de données, réglage du son, notes)
             dans le nouveau dossier DEST
  --pdf      écrit la VUE du jeu de données de DOSSIER dans le fichier PDF FICHIER, comme
             Fichier &gt; Exporter en PDF...&#xa0;; sans fenêtre. VUE&#xa0;: day, week, month,
             anniversaries, tasks ou contacts&#xa0;; --date le jour affiché (aujourd&apos;hui par
             défaut), --notes la note Info Plus de chaque entrée en dessous

Les fichiers d&apos;un jeu de données ne sont lisibles que par leur propriétaire. Pour ouvrir
quorvin.mdb avec le shell sqlite3 ou le sqlite3 de Python, chargez l&apos;extension qui connaît
l&apos;ordre des textes du programme&#xa0;:
  sqlite3 -cmd &apos;.load %1&apos; DOSSIER/quorvin.mdb &apos;pragma integrity_check&apos;
</translation>
    </message>
</context>
</TS>
