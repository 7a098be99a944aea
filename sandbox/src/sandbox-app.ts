import type { Settings } from './config/settings.js';
import { openDatabase } from './db/database.js';
import { demoMediaPath } from './db/demo-ids.js';
import { seedDemoData } from './db/demo-seed.js';
import { createServices, type SandboxServices } from './sandbox-services.js';
import { startServer, type RunningSandbox } from './sandbox-server.js';
import { startReleaseFeed, type RunningReleaseFeed } from './releases/release-feed-server.js';
import { startCheckoutStandIn, type RunningCheckoutStandIn } from './checkout/checkout-stand-in-server.js';
import { dirname, join } from 'node:path';
import { writeGeneratedMedia } from './media/generated-media.js';
import { seedDeveloperDemo } from './db/demo-developer-seed.js';
import { seedLinkPageDemo } from './db/demo-link-page-seed.js';
import { seedStockAlertDemo } from './db/demo-stock-alert-seed.js';
import { seedProductDemo } from './db/demo-product-seed.js';
import { seedWelcomePageDemo } from './db/demo-welcome-page-seed.js';

export interface Sandbox extends RunningSandbox {
  services: SandboxServices;
  seeded: boolean;
  releaseFeed: RunningReleaseFeed | null;
  checkoutStandIn: RunningCheckoutStandIn;
}

/** Opens the database, seeds it when empty and starts serving. Used by main and by the tests. */
export async function startSandbox(settings: Settings): Promise<Sandbox> {
  const db = openDatabase(settings.databasePath);
  // The tone and the demo folders' files are written once, beside the database.
  const generatedMediaDir = join(dirname(settings.databasePath), 'media');
  writeGeneratedMedia(generatedMediaDir);
  const seeded = await seedDemoData(db, settings.demo, `${settings.publicUrl}${demoMediaPath}`);
  // The stand-in listens first: checkout addresses name its port, which may be chosen at random.
  const checkoutStandIn = await startCheckoutStandIn(settings.host, settings.checkout);
  const services = createServices(settings, db, checkoutStandIn, generatedMediaDir);
  if (seeded) {
    seedDeveloperDemo(services);
    seedLinkPageDemo(db);
    seedStockAlertDemo(db);
    seedProductDemo(db, `${settings.publicUrl}${demoMediaPath}`);
    seedWelcomePageDemo(db);
  }
  checkoutStandIn.serve(services.checkout, services.payoutOnboarding);
  const running = await startServer(services);
  // Queued e-mails and due sequence steps go out each second (and at each move of the clock).
  const mailTimer = setInterval(() => {
    services.mailWorker.runDue();
    services.sequenceRunner.runDue();
    services.webhookEvents.runDue();
  }, 1000);
  mailTimer.unref();
  const releaseFeed = settings.releases ? await startReleaseFeed(settings.releases) : null;
  return {
    ...running,
    services,
    seeded,
    releaseFeed,
    checkoutStandIn,
    close: async () => {
      clearInterval(mailTimer);
      await releaseFeed?.close();
      await checkoutStandIn.close();
      await running.close();
      db.close();
    },
  };
}
