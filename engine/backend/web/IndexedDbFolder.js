// The JavaScript half of IndexedDbFolder.cpp: IDBFS mount, load, and one copy at a time.
mergeInto(LibraryManager.library, {
  $NumbersIdb: {
    storing: false,  // a copy in flight
    again: false,    // a write came during it: one more copy after it
    stored: 0,
    copy: function() {
      NumbersIdb.storing = true;
      NumbersIdb.again = false;
      FS.syncfs(false, function(error) {
        if (error) {
          err('storage: copy to IndexedDB failed: ' + error);
        } else {
          NumbersIdb.stored++;
        }
        NumbersIdb.storing = false;
        if (NumbersIdb.again) NumbersIdb.copy();
      });
    },
  },

  numbers_idb_mount__deps: ['$NumbersIdb', '$IDBFS', '$FS', 'numbers_idb_loaded', 'malloc', 'free'],
  numbers_idb_mount: function(folderPointer) {
    var folder = UTF8ToString(folderPointer);
    var done = function(problem) {
      // For the page and its tests: what the game reads from here on is what was stored.
      Module['storageLoaded'] = true;
      var text = allocateUTF8(problem || '');
      _numbers_idb_loaded(problem ? 0 : 1, text);
      _free(text);
    };
    try {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      done(String(error));
      return;
    }
    FS.syncfs(true, function(error) { done(error ? String(error) : ''); });
  },

  numbers_idb_store__deps: ['$NumbersIdb'],
  numbers_idb_store: function() {
    if (NumbersIdb.storing) {
      NumbersIdb.again = true;
    } else {
      NumbersIdb.copy();
    }
  },

  numbers_idb_stored_count__deps: ['$NumbersIdb'],
  numbers_idb_stored_count: function() { return NumbersIdb.stored; },

  numbers_idb_is_storing__deps: ['$NumbersIdb'],
  numbers_idb_is_storing: function() { return NumbersIdb.storing || NumbersIdb.again ? 1 : 0; },
});
