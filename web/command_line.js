// The command line of a check: the arguments the page runs the checker with,
// and the same line written for the user's own system (cmd on Windows, a
// POSIX shell elsewhere), to copy into a terminal or a script.
'use strict';

(function (Kavelo) {
  function reportName(fileName, format) {
    const base = fileName.replace(/\.xml$/i, '') || 'file';
    return base + '-report' + (format === 'json' ? '.json' : '.txt');
  }

  // choices: { file, articles, type, lang, format } with File objects (or
  // anything with a name and a size).
  function build(choices) {
    const file = choices.file;
    if (!file) return null;
    const args = [choices.type, file.name];
    const files = [{ path: file.name, file }];
    const articles = choices.type === 'hardware-sets' ? choices.articles : null;
    if (articles) {
      const path = articles.name === file.name ? 'articles/' + articles.name : articles.name;
      args.push('--articles', path);
      files.push({ path, file: articles });
    }
    if (choices.lang !== 'en') args.push('--lang', choices.lang);
    if (choices.format !== 'text') args.push('--format', choices.format);
    let name = reportName(file.name, choices.format);
    if (files.some((f) => f.path === name)) name = 'report-' + name;
    args.push('--report', name);
    return { args, files, reportName: name, format: choices.format };
  }

  function posixWord(word) {
    return /^[A-Za-z0-9_@%+=:,.\/-]+$/.test(word) ? word : "'" + word.replace(/'/g, "'\"'\"'") + "'";
  }

  // cmd splits at spaces and gives meaning to & | < > ^ ( ) and %; inside
  // double quotes only % keeps its meaning, and a file name has no ".
  function cmdWord(word) {
    return word !== '' && /^[A-Za-z0-9_@+=:,.\/\\-]+$/.test(word) ? word : '"' + word + '"';
  }

  function onWindows() {
    const platform = (navigator.userAgentData && navigator.userAgentData.platform) || navigator.platform || '';
    return /^Win/i.test(platform) || /Windows/.test(navigator.userAgent);
  }

  // The line as the user would type it: "$ ..." for a POSIX shell, "> ..." for cmd.
  function shown(args, windows) {
    const words = ['KaveloXmlCheck'].concat(args);
    return windows ? '> ' + words.map(cmdWord).join(' ') : '$ ' + words.map(posixWord).join(' ');
  }

  Kavelo.commandLine = { build, shown, onWindows, posixWord, cmdWord };
})(window.Kavelo = window.Kavelo || {});
