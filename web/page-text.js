// Every text the page itself shows (the game's own pictures carry no words), one table per
// language. The page speaks the first of the browser's languages that the table has, else
// English. A new language is one more entry with every key English has; the browser tests
// check that none is missing.
// Loaded first: the grown-ups' gate (parental-gate.js), the storage guard (storage-guard.js)
// and the load's failure message (load-failure.js) take their words from here.
'use strict';

const glimmoraText = (() => {
  const table = {
    en: {
      gateTitle: 'For grown-ups',
      gateShare: 'To share this photo, tap these numbers:',
      gateAgain: 'Not quite. Try these numbers:',
      gateCancel: 'Back to the game',
      gateKeysLabel: 'Number keys',
      digits: ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'],
      storageFull: 'There is no room left on this device to keep this photo.',
      storageRefused: 'This browser would not keep this photo.',
      storagePlayOn: 'The game goes on.',
      storageStuck: 'This photo could not be kept: the browser’s storage did not answer.',
      loadTitle: 'Glimmora could not start.',
      loadMissing: 'A part of the game could not be downloaded. Check the connection, then try again.',
      loadDamaged: 'A part of the game arrived damaged.',
      loadRefused: 'This browser could not run the game. Try again, or another browser.',
      loadReload: 'Try again',
    },
    fr: {
      gateTitle: 'Pour les grands',
      gateShare: 'Pour partager cette photo, touchez ces chiffres :',
      gateAgain: 'Pas tout à fait. Essayez ces chiffres :',
      gateCancel: 'Retour au jeu',
      gateKeysLabel: 'Touches des chiffres',
      digits: ['zéro', 'un', 'deux', 'trois', 'quatre', 'cinq', 'six', 'sept', 'huit', 'neuf'],
      storageFull: 'Il n’y a plus de place sur cet appareil pour garder cette photo.',
      storageRefused: 'Ce navigateur n’a pas voulu garder cette photo.',
      storagePlayOn: 'Le jeu continue.',
      storageStuck: 'Cette photo n’a pas pu être gardée : le stockage du navigateur ne répond pas.',
      loadTitle: 'Glimmora n’a pas pu démarrer.',
      loadMissing: 'Une partie du jeu n’a pas pu être téléchargée. Vérifiez la connexion, puis réessayez.',
      loadDamaged: 'Une partie du jeu est arrivée abîmée.',
      loadRefused: 'Ce navigateur n’a pas pu lancer le jeu. Réessayez, ou essayez un autre navigateur.',
      loadReload: 'Réessayer',
    },
    de: {
      gateTitle: 'Für Erwachsene',
      gateShare: 'Um dieses Foto zu teilen, tippe diese Zahlen an:',
      gateAgain: 'Nicht ganz. Versuche diese Zahlen:',
      gateCancel: 'Zurück zum Spiel',
      gateKeysLabel: 'Zifferntasten',
      digits: ['null', 'eins', 'zwei', 'drei', 'vier', 'fünf', 'sechs', 'sieben', 'acht', 'neun'],
      storageFull: 'Auf diesem Gerät ist kein Platz mehr, um dieses Foto zu behalten.',
      storageRefused: 'Dieser Browser wollte dieses Foto nicht behalten.',
      storagePlayOn: 'Das Spiel geht weiter.',
      storageStuck: 'Dieses Foto konnte nicht behalten werden: Der Speicher des Browsers antwortet nicht.',
      loadTitle: 'Glimmora konnte nicht starten.',
      loadMissing: 'Ein Teil des Spiels konnte nicht geladen werden. Prüfe die Verbindung und versuche es dann noch einmal.',
      loadDamaged: 'Ein Teil des Spiels ist beschädigt angekommen.',
      loadRefused: 'Dieser Browser konnte das Spiel nicht ausführen. Versuche es noch einmal oder mit einem anderen Browser.',
      loadReload: 'Noch einmal versuchen',
    },
    es: {
      gateTitle: 'Para adultos',
      gateShare: 'Para compartir esta foto, toca estos números:',
      gateAgain: 'Casi. Prueba con estos números:',
      gateCancel: 'Volver al juego',
      gateKeysLabel: 'Teclas de números',
      digits: ['cero', 'uno', 'dos', 'tres', 'cuatro', 'cinco', 'seis', 'siete', 'ocho', 'nueve'],
      storageFull: 'No queda espacio en este dispositivo para guardar esta foto.',
      storageRefused: 'Este navegador no ha querido guardar esta foto.',
      storagePlayOn: 'El juego continúa.',
      storageStuck: 'No se ha podido guardar esta foto: el almacenamiento del navegador no responde.',
      loadTitle: 'Glimmora no ha podido arrancar.',
      loadMissing: 'No se ha podido descargar una parte del juego. Comprueba la conexión y vuelve a intentarlo.',
      loadDamaged: 'Una parte del juego ha llegado dañada.',
      loadRefused: 'Este navegador no ha podido ejecutar el juego. Vuelve a intentarlo o prueba con otro navegador.',
      loadReload: 'Volver a intentarlo',
    },
  };

  // The table's language for a list of the browser's ('fr-CA' finds 'fr'), else 'en'.
  function languageFor(languages) {
    for (const wanted of languages ?? []) {
      const base = String(wanted).toLowerCase().split('-')[0];
      if (Object.hasOwn(table, base)) return base;
    }
    return 'en';
  }

  const language = languageFor(typeof navigator === 'undefined' ? [] : navigator.languages ?? [navigator.language]);
  return {
    table,
    languageFor,
    language,
    // The text of `key` in the page's language (English where a language lacks it).
    get: (key) => table[language][key] ?? table.en[key],
  };
})();
