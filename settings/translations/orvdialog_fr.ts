<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Setora</source>
        <translation>Setora</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Printer driver settings for Linux</source>
        <translation>Réglages du pilote d&apos;impression pour Linux</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Legal notices</source>
        <translation>Mentions légales</translation>
    </message>
    <message>
        <source>Data collection</source>
        <translation>Collecte de données</translation>
    </message>
</context>
<context>
    <name>BookletTab</name>
    <message>
        <source>Layout</source>
        <translation>Mise en page</translation>
    </message>
    <message>
        <source>Booklet</source>
        <translation>Livret</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Left edge binding</source>
        <translation>Reliure à gauche</translation>
    </message>
    <message>
        <source>Right edge binding</source>
        <translation>Reliure à droite</translation>
    </message>
    <message>
        <source>Booklet fold</source>
        <translation>Pliage du livret</translation>
    </message>
</context>
<context>
    <name>FinishingTab</name>
    <message>
        <source>Finishing</source>
        <translation>Finition</translation>
    </message>
    <message>
        <source>Separation</source>
        <translation>Séparation</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Offset jobs</source>
        <translation>Décaler les travaux</translation>
    </message>
    <message>
        <source>Rotate copies</source>
        <translation>Faire pivoter les copies</translation>
    </message>
    <message>
        <source>Tri-Fold</source>
        <translation>Pli en trois</translation>
    </message>
    <message>
        <source>Print side</source>
        <translation>Face d&apos;impression</translation>
    </message>
    <message>
        <source>Direction of fold</source>
        <translation>Sens du pli</translation>
    </message>
    <message>
        <source>Number of sheets</source>
        <translation>Nombre de feuilles</translation>
    </message>
    <message>
        <source>Bi-Fold</source>
        <translation>Pli en deux</translation>
    </message>
    <message>
        <source>Punch</source>
        <translation>Perforation</translation>
    </message>
    <message>
        <source>Punch Method:</source>
        <translation>Méthode de perforation :</translation>
    </message>
    <message>
        <source>Staple:</source>
        <translation>Agrafage :</translation>
    </message>
    <message>
        <source>Staple location:</source>
        <translation>Position de l&apos;agrafe :</translation>
    </message>
    <message>
        <source>Staple method</source>
        <translation>Méthode d&apos;agrafage</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
</context>
<context>
    <name>GeneralTab</name>
    <message>
        <source>Basic</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Media size</source>
        <translation>Format du support</translation>
    </message>
    <message>
        <source>Media type</source>
        <translation>Type de support</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Collate</source>
        <translation>Assembler</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Duplex</source>
        <translation>Recto verso</translation>
    </message>
    <message>
        <source>Long edge</source>
        <translation>Bord long</translation>
    </message>
    <message>
        <source>Short edge</source>
        <translation>Bord court</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Full color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Black &amp; white</source>
        <translation>Noir et blanc</translation>
    </message>
    <message>
        <source>Tonsparo</source>
        <translation>Tonsparo</translation>
    </message>
    <message>
        <source>Print size</source>
        <translation>Format d&apos;impression</translation>
    </message>
</context>
<context>
    <name>ImagingTab</name>
    <message>
        <source>Imaging</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Tonsparo</source>
        <translation>Tonsparo</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Print quality</source>
        <translation>Qualité d&apos;impression</translation>
    </message>
    <message>
        <source>Trapping</source>
        <translation>Recouvrement</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Full color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Black &amp; white</source>
        <translation>Noir et blanc</translation>
    </message>
    <message>
        <source>Print grays with black toner</source>
        <translation>Imprimer les gris avec le toner noir</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>VSR</source>
        <translation>VSR</translation>
    </message>
    <message>
        <source>Gloss mode</source>
        <translation>Mode brillant</translation>
    </message>
    <message>
        <source>Adjustment</source>
        <translation>Réglage</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Paramètres...</translation>
    </message>
    <message>
        <source>Halftone screen</source>
        <translation>Trame de demi-teintes</translation>
    </message>
    <message>
        <source>Color reproduction</source>
        <translation>Reproduction des couleurs</translation>
    </message>
    <message>
        <source>Color conversion</source>
        <translation>Conversion des couleurs</translation>
    </message>
    <message>
        <source>CIE optimization</source>
        <translation>Optimisation CIE</translation>
    </message>
    <message>
        <source>Adjustment Settings</source>
        <translation>Paramètres de réglage</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>HSL(hue, saturation and lightness)</source>
        <translation>TSL (teinte, saturation et luminosité)</translation>
    </message>
    <message>
        <source>Color balance</source>
        <translation>Balance des couleurs</translation>
    </message>
    <message>
        <source>Hue Adjustment</source>
        <translation>Réglage de la teinte</translation>
    </message>
    <message>
        <source>Hue adjustment:</source>
        <translation>Réglage de la teinte :</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Modify:</source>
        <translation>Modifier :</translation>
    </message>
    <message>
        <source>Color levels</source>
        <translation>Niveaux de couleur</translation>
    </message>
    <message>
        <source>Color levels:</source>
        <translation>Niveaux de couleur :</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Lightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>600 dpi</source>
        <translation>600 ppp</translation>
    </message>
</context>
<context>
    <name>JobTab</name>
    <message>
        <source>Job</source>
        <translation>Travail</translation>
    </message>
    <message>
        <source>Access code must be 4 numbers in length.</source>
        <translation>Le code d&apos;accès doit comporter 4 chiffres.</translation>
    </message>
    <message>
        <source>Access code</source>
        <translation>Code d&apos;accès</translation>
    </message>
    <message>
        <source>Account ID Error</source>
        <translation>Erreur d&apos;ID de compte</translation>
    </message>
    <message>
        <source>Account ID List</source>
        <translation>Liste des ID de compte</translation>
    </message>
    <message>
        <source>Account ID must be 1 to 8 numbers in length</source>
        <translation>L&apos;ID de compte doit comporter de 1 à 8 chiffres</translation>
    </message>
    <message>
        <source>Account ID</source>
        <translation>ID de compte</translation>
    </message>
    <message>
        <source>Account ID:</source>
        <translation>ID de compte :</translation>
    </message>
    <message>
        <source>Application defined</source>
        <translation>Défini par l&apos;application</translation>
    </message>
    <message>
        <source>Box number must be a value between 1 and 1000.</source>
        <translation>Le numéro de boîte doit être compris entre 1 et 1000.</translation>
    </message>
    <message>
        <source>Box number</source>
        <translation>Numéro de boîte</translation>
    </message>
    <message>
        <source>Custom box</source>
        <translation>Boîte personnalisée</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>E-mail address cannot contain any spaces.</source>
        <translation>L&apos;adresse e-mail ne peut pas contenir d&apos;espaces.</translation>
    </message>
    <message>
        <source>E-mail address should use only ASCII characters.</source>
        <translation>L&apos;adresse e-mail ne doit utiliser que des caractères ASCII.</translation>
    </message>
    <message>
        <source>Edit Account ID</source>
        <translation>Modifier l&apos;ID de compte</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Enter a valid e-mail address.</source>
        <translation>Saisissez une adresse e-mail valide.</translation>
    </message>
    <message>
        <source>Enter the e-mail address in a valid format.</source>
        <translation>Saisissez l&apos;adresse e-mail dans un format valide.</translation>
    </message>
    <message>
        <source>For example: </source>
        <translation>Par exemple : </translation>
    </message>
    <message>
        <source>Job accounting</source>
        <translation>Comptabilité des travaux</translation>
    </message>
    <message>
        <source>Job e-mail notification</source>
        <translation>Notification du travail par e-mail</translation>
    </message>
    <message>
        <source>Job name</source>
        <translation>Nom du travail</translation>
    </message>
    <message>
        <source>Job settings</source>
        <translation>Paramètres du travail</translation>
    </message>
    <message>
        <source>Job storage</source>
        <translation>Stockage des travaux</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>New Account ID</source>
        <translation>Nouvel ID de compte</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Overwrite job name:</source>
        <translation>Écraser le nom du travail :</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Private print</source>
        <translation>Impression privée</translation>
    </message>
    <message>
        <source>Proof and hold</source>
        <translation>Épreuve et attente</translation>
    </message>
    <message>
        <source>Replace existing file</source>
        <translation>Remplacer le fichier existant</translation>
    </message>
    <message>
        <source>Select account ID</source>
        <translation>Choisir l&apos;ID de compte</translation>
    </message>
    <message>
        <source>The custom job name field requires a name within a 64 character limit.</source>
        <translation>Le champ du nom personnalisé exige un nom de 64 caractères au plus.</translation>
    </message>
    <message>
        <source>This Account ID already exists.</source>
        <translation>Cet ID de compte existe déjà.</translation>
    </message>
    <message>
        <source>Use job name + date and time</source>
        <translation>Nom + date et heure</translation>
    </message>
    <message>
        <source>Use specific account ID</source>
        <translation>Saisir un ID de compte</translation>
    </message>
    <message>
        <source>User Login</source>
        <translation>Connexion utilisateur</translation>
    </message>
    <message>
        <source>User name must be at least one character long.</source>
        <translation>Le nom d&apos;utilisateur doit comporter au moins un caractère.</translation>
    </message>
    <message>
        <source>Value cannot contain the double quote (&quot;) character.</source>
        <translation>La valeur ne peut pas contenir de guillemet double (&quot;).</translation>
    </message>
    <message>
        <source>Value cannot contain the double quote (&quot;) or control characters.</source>
        <translation>La valeur ne peut contenir ni guillemet double (&quot;) ni caractère de contrôle.</translation>
    </message>
    <message>
        <source>You must add an account ID to the list.</source>
        <translation>Vous devez ajouter un ID de compte à la liste.</translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Legal Notices</source>
        <translation>Mentions légales</translation>
    </message>
</context>
<context>
    <name>OptionLinker</name>
    <message>
        <source>Transparency</source>
        <translation>Transparent</translation>
    </message>
</context>
<context>
    <name>OrvDialog</name>
    <message>
        <source>Please do not run %1 as root.</source>
        <translation>N&apos;exécutez pas %1 en tant que root.</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profils</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Orvalin Setora</source>
        <translation>Orvalin Setora</translation>
    </message>
    <message>
        <source>Setora</source>
        <translation>Setora</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>It looks like your installed printers have changed.
Reloading list now.</source>
        <translation>Les imprimantes installées semblent avoir changé.
Rechargement de la liste.</translation>
    </message>
    <message>
        <source>Error: Printer does not exist or lpoptions failed.</source>
        <translation>Erreur : l&apos;imprimante n&apos;existe pas ou lpoptions a échoué.</translation>
    </message>
    <message>
        <source>Select a printer.</source>
        <translation>Sélectionnez une imprimante.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>Settings applied.</source>
        <translation>Paramètres appliqués.</translation>
    </message>
</context>
<context>
    <name>PasswordPrompt</name>
    <message>
        <source>Password Prompt</source>
        <translation>Demande de mot de passe</translation>
    </message>
    <message>
        <source>Please enter the root password.</source>
        <translation>Veuillez saisir le mot de passe root.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Could not authorize.</source>
        <translation>Autorisation impossible.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Please enter your own password (account %1) for sudo.</source>
        <translation>Veuillez saisir votre propre mot de passe (compte %1) pour sudo.</translation>
    </message>
</context>
<context>
    <name>PrinterTab</name>
    <message>
        <source>Printer</source>
        <translation>Imprimante</translation>
    </message>
    <message>
        <source>Installed options</source>
        <translation>Options installées</translation>
    </message>
    <message>
        <source>Printers</source>
        <translation>Imprimantes</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Root access is required to make changes to installable options</source>
        <translation>Les droits root sont nécessaires pour modifier les options installables</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The printer&apos;s PPD file is larger than %1 MB and is not loaded.</source>
        <translation>Le fichier PPD de l&apos;imprimante dépasse %1 Mo et n&apos;est pas chargé.</translation>
    </message>
    <message>
        <source>The printer&apos;s PPD file has more than %1 options and is not loaded.</source>
        <translation>Le fichier PPD de l&apos;imprimante a plus de %1 options et n&apos;est pas chargé.</translation>
    </message>
    <message>
        <source>%1 (PPD file cannot be read)</source>
        <translation>%1 (fichier PPD illisible)</translation>
    </message>
    <message>
        <source>The printer&apos;s PPD file has more than %1 choices and is not loaded.</source>
        <translation>Le fichier PPD de l&apos;imprimante a plus de %1 valeurs d&apos;option et n&apos;est pas chargé.</translation>
    </message>
    <message>
        <source>The printer&apos;s PPD file has more than %1 constraints and is not loaded.</source>
        <translation>Le fichier PPD de l&apos;imprimante a plus de %1 contraintes et n&apos;est pas chargé.</translation>
    </message>
    <message>
        <source>The printer&apos;s PPD file has more than %1 translated texts and is not loaded.</source>
        <translation>Le fichier PPD de l&apos;imprimante a plus de %1 textes traduits et n&apos;est pas chargé.</translation>
    </message>
    <message>
        <source>The printer&apos;s PPD file has more than %1 groups and is not loaded.</source>
        <translation>Le fichier PPD de l&apos;imprimante a plus de %1 groupes et n&apos;est pas chargé.</translation>
    </message>
    <message>
        <source>The printer&apos;s PPD file has more than %1 keyword lines and is not loaded.</source>
        <translation>Le fichier PPD de l&apos;imprimante a plus de %1 lignes de mot-clé et n&apos;est pas chargé.</translation>
    </message>
    <message>
        <source>The printer&apos;s PPD file has more than %1 lines and is not loaded.</source>
        <translation>Le fichier PPD de l&apos;imprimante a plus de %1 lignes et n&apos;est pas chargé.</translation>
    </message>
</context>
<context>
    <name>ProfileDialog</name>
    <message>
        <source>Private print</source>
        <translation>Impression privée</translation>
    </message>
    <message>
        <source>Custom box</source>
        <translation>Boîte personnalisée</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Custom watermark</source>
        <translation>Filigrane personnalisé</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profils</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Print size</source>
        <translation>Format d&apos;impression</translation>
    </message>
    <message>
        <source>Media type</source>
        <translation>Type de support</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Collate</source>
        <translation>Assembler</translation>
    </message>
    <message>
        <source>Duplex</source>
        <translation>Recto verso</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Mise en page</translation>
    </message>
    <message>
        <source>Booklet</source>
        <translation>Livret</translation>
    </message>
    <message>
        <source>Finishing</source>
        <translation>Finition</translation>
    </message>
    <message>
        <source>Separation</source>
        <translation>Séparation</translation>
    </message>
    <message>
        <source>Folding mode</source>
        <translation>Mode de pliage</translation>
    </message>
    <message>
        <source>Folding side</source>
        <translation>Côté du pliage</translation>
    </message>
    <message>
        <source>Folding direction</source>
        <translation>Sens du pliage</translation>
    </message>
    <message>
        <source>Folding method</source>
        <translation>Méthode de pliage</translation>
    </message>
    <message>
        <source>Staple</source>
        <translation>Agrafage</translation>
    </message>
    <message>
        <source>Staple method</source>
        <translation>Méthode d&apos;agrafage</translation>
    </message>
    <message>
        <source>Punch</source>
        <translation>Perforation</translation>
    </message>
    <message>
        <source>Imaging</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Trapping</source>
        <translation>Recouvrement</translation>
    </message>
    <message>
        <source>Gloss mode</source>
        <translation>Mode brillant</translation>
    </message>
    <message>
        <source>CIE optimization</source>
        <translation>Optimisation CIE</translation>
    </message>
    <message>
        <source>Halftone screen</source>
        <translation>Trame de demi-teintes</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>Tonsparo</source>
        <translation>Tonsparo</translation>
    </message>
    <message>
        <source>HSL/Color Balance</source>
        <translation>TSL/Balance des couleurs</translation>
    </message>
    <message>
        <source>Adjustment</source>
        <translation>Réglage</translation>
    </message>
    <message>
        <source>Color mode</source>
        <translation>Mode couleur</translation>
    </message>
    <message>
        <source>Color reproduction</source>
        <translation>Reproduction des couleurs</translation>
    </message>
    <message>
        <source>Color conversion</source>
        <translation>Conversion des couleurs</translation>
    </message>
    <message>
        <source>VSR</source>
        <translation>VSR</translation>
    </message>
    <message>
        <source>Print grays with black toner</source>
        <translation>Imprimer les gris avec le toner noir</translation>
    </message>
    <message>
        <source>Publishing</source>
        <translation>Publication</translation>
    </message>
    <message>
        <source>Cover mode</source>
        <translation>Mode couverture</translation>
    </message>
    <message>
        <source>Page insert</source>
        <translation>Insertion de pages</translation>
    </message>
    <message>
        <source>Transparency interleaving</source>
        <translation>Intercalaires de transparents</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Travail</translation>
    </message>
    <message>
        <source>Job settings</source>
        <translation>Paramètres du travail</translation>
    </message>
    <message>
        <source>Job accounting</source>
        <translation>Comptabilité des travaux</translation>
    </message>
    <message>
        <source>Job name</source>
        <translation>Nom du travail</translation>
    </message>
    <message>
        <source>Job e-mail notification</source>
        <translation>Notification du travail par e-mail</translation>
    </message>
    <message>
        <source>User login</source>
        <translation>Connexion utilisateur</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Filigrane</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Select profile:</source>
        <translation>Sélectionner un profil :</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Modifier...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Élément</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Détail</translation>
    </message>
    <message>
        <source>Factory Default</source>
        <translation>Paramètres du fabricant</translation>
    </message>
</context>
<context>
    <name>ProfileEditDialog</name>
    <message>
        <source>Edit Profile</source>
        <translation>Modifier le profil</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already. Replace it?</source>
        <translation>Un profil nommé « %1 » existe déjà. Le remplacer ?</translation>
    </message>
</context>
<context>
    <name>ProfileSaveDialog</name>
    <message>
        <source>Save Profiles</source>
        <translation>Enregistrer les profils</translation>
    </message>
    <message>
        <source>Save Profile</source>
        <translation>Enregistrer le profil</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>The profile could not be added. A maximum profile count of 25 has been reached.</source>
        <translation>Le profil n&apos;a pas pu être ajouté. Le nombre maximal de 25 profils est atteint.</translation>
    </message>
    <message>
        <source>You must enter a profile name</source>
        <translation>Vous devez saisir un nom de profil</translation>
    </message>
    <message>
        <source>This name is reserved</source>
        <translation>Ce nom est réservé</translation>
    </message>
</context>
<context>
    <name>PublishingTab</name>
    <message>
        <source>Publishing</source>
        <translation>Publication</translation>
    </message>
    <message>
        <source>Please enter your specified pages.</source>
        <translation>Veuillez saisir les pages voulues.</translation>
    </message>
    <message>
        <source>You can only insert up to 50 pages.</source>
        <translation>Vous ne pouvez insérer que 50 pages au plus.</translation>
    </message>
    <message>
        <source>Please type a page range.</source>
        <translation>Veuillez saisir une plage de pages.</translation>
    </message>
    <message>
        <source>You can only enter page numbers between 3 and 511</source>
        <translation>Vous ne pouvez saisir que des numéros de page entre 3 et 511</translation>
    </message>
    <message>
        <source>You can only enter page numbers between 2 and 511</source>
        <translation>Vous ne pouvez saisir que des numéros de page entre 2 et 511</translation>
    </message>
    <message>
        <source>Cover mode:</source>
        <translation>Mode couverture :</translation>
    </message>
    <message>
        <source>Page insert:</source>
        <translation>Insertion de pages :</translation>
    </message>
    <message>
        <source>Transparency interleaving:</source>
        <translation>Intercalaires de transparents :</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>Front and back</source>
        <translation>Avant et arrière</translation>
    </message>
    <message>
        <source>Print onto:</source>
        <translation>Imprimer sur :</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Extérieur</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Intérieur</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Arrière</translation>
    </message>
    <message>
        <source>Media for cover:</source>
        <translation>Support de la couverture :</translation>
    </message>
    <message>
        <source>Print onto front</source>
        <translation>Imprimer au recto</translation>
    </message>
    <message>
        <source>Print onto back</source>
        <translation>Imprimer au verso</translation>
    </message>
    <message>
        <source>Insert before pages:</source>
        <translation>Insérer avant les pages :</translation>
    </message>
    <message>
        <source>Media for page:</source>
        <translation>Support de la page :</translation>
    </message>
    <message>
        <source>Print onto backing</source>
        <translation>Imprimer sur l&apos;intercalaire</translation>
    </message>
    <message>
        <source>Media for backing:</source>
        <translation>Support de l&apos;intercalaire :</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Idle</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Impression en cours</translation>
    </message>
    <message>
        <source>Error: Printer does not exist or lpstat failed.</source>
        <translation>Erreur : l&apos;imprimante n&apos;existe pas ou lpstat a échoué.</translation>
    </message>
</context>
<context>
    <name>TelemetryDialog</name>
    <message>
        <source>Data Collection</source>
        <translation>Collecte de données</translation>
    </message>
    <message>
        <source>We ask you to help improve our application and/or products by providing usage information.</source>
        <translation>Nous vous demandons de nous aider à améliorer notre application et/ou nos produits en fournissant des informations d&apos;utilisation.</translation>
    </message>
    <message>
        <source>The application DOES NOT collect any personal data.</source>
        <translation>L&apos;application NE collecte AUCUNE donnée personnelle.</translation>
    </message>
    <message>
        <source>Regarding data collection, please read the PRIVACY POLICY as follows.</source>
        <translation>Concernant la collecte de données, veuillez lire la POLITIQUE DE CONFIDENTIALITÉ ci-dessous.</translation>
    </message>
    <message>
        <source>Yes, I want to help improve your products</source>
        <translation>Oui, je veux aider à améliorer vos produits</translation>
    </message>
    <message>
        <source>No, I do not wish to take part in this feature</source>
        <translation>Non, je ne souhaite pas participer à cette fonction</translation>
    </message>
</context>
<context>
    <name>UserDirectory</name>
    <message>
        <source>the user name &quot;%1&quot; cannot name a settings folder</source>
        <translation>le nom d&apos;utilisateur « %1 » ne peut pas nommer un dossier de réglages</translation>
    </message>
    <message>
        <source>%1 is not a folder of your own</source>
        <translation>%1 n&apos;est pas un dossier qui vous appartient</translation>
    </message>
    <message>
        <source>the folder %1 could not be made (%2)</source>
        <translation>le dossier %1 n&apos;a pas pu être créé (%2)</translation>
    </message>
    <message>
        <source>%1 cannot be a file name</source>
        <translation>%1 ne peut pas être un nom de fichier</translation>
    </message>
    <message>
        <source>%1 could not be written (%2)</source>
        <translation>%1 n&apos;a pas pu être écrit (%2)</translation>
    </message>
    <message>
        <source>the folder %1 belongs to the account &quot;%2&quot;, which made it before you could; only an administrator can remove it</source>
        <translation>le dossier %1 appartient au compte &quot;%2&quot;, qui l&apos;a créé avant vous ; seul un administrateur peut le supprimer</translation>
    </message>
</context>
<context>
    <name>WatermarkTab</name>
    <message>
        <source>Watermark</source>
        <translation>Filigrane</translation>
    </message>
    <message>
        <source>Watermark/Stamp</source>
        <translation>Filigrane/Tampon</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Remplissage</translation>
    </message>
    <message>
        <source>Custom watermark:</source>
        <translation>Filigrane personnalisé :</translation>
    </message>
    <message>
        <source>Repeat watermark</source>
        <translation>Répéter le filigrane</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Super watermark</source>
        <translation>Super filigrane</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Watermark text cannot contain the character %1.</source>
        <translation>Le texte du filigrane ne peut pas contenir le caractère %1.</translation>
    </message>
    <message>
        <source>Watermark text cannot contain the character &quot;%1&quot; (%2).</source>
        <translation>Le texte du filigrane ne peut pas contenir le caractère « %1 » (%2).</translation>
    </message>
</context>
<context>
    <name>WriteFailureNotice</name>
    <message>
        <source>Your settings cannot be saved: %1. The application works on without saving them.</source>
        <translation>Vos réglages ne peuvent pas être enregistrés : %1. L&apos;application continue sans les enregistrer.</translation>
    </message>
    <message>
        <source>Your settings could not be saved: %1.</source>
        <translation>Vos réglages n&apos;ont pas pu être enregistrés : %1.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
</TS>
