import { ChangeDetectionStrategy, Component } from '@angular/core';
import { LegalDocument } from './legal-document';
import { LegalPageComponent } from './legal-page.component';

const PRIVACY: LegalDocument = {
  title: 'Privacy Policy',
  lastUpdated: 'December 15, 2026',
  introduction:
    'This policy explains what Nestwick keeps about you, why we keep it and what you can do about it. It covers the website, the desktop app and the mobile app.',
  sections: [
    {
      heading: 'What we keep',
      paragraphs: [
        'Your account: name, e-mail address, your password in a protected form (never as written), profile picture, theme and the interests you choose.',
        'Your activity: the communities you join and your role in them, what you post, upload and send in messages, and your memberships and purchases.',
        'Technical records: when you sign in, and error reports from the apps that help us fix faults.',
      ],
    },
    {
      heading: 'How we use it',
      paragraphs: [
        'To run your account and the communities you belong to, to send the e-mails you need or asked for (address verification, password resets, community news you can unsubscribe from), to keep Nestwick safe and to improve it. We do not sell your data.',
      ],
    },
    {
      heading: 'Payments',
      paragraphs: [
        'Payments are handled by our payment provider, which receives your card details directly. We keep only what we need to show your memberships and purchases: what was bought, when, for how much and whether it went through.',
      ],
    },
    {
      heading: 'What creators see',
      paragraphs: [
        'The creator and administrators of a community you join see your name, profile picture, when you joined, your membership and what you post in their community. They never see your password or your card details.',
      ],
    },
    {
      heading: 'Cookies and local storage',
      paragraphs: [
        'To keep you signed in, Nestwick stores your sign-in in your browser\'s or the app\'s local storage, together with a few settings such as your theme. The website may use an analytics cookie to count visits; the desktop and mobile apps use none.',
      ],
    },
    {
      heading: 'How long we keep it',
      paragraphs: [
        'We keep your data while your account exists. When you delete your account we remove your profile and personal data within 30 days, except records the law requires us to keep, such as payment records.',
      ],
    },
    {
      heading: 'Your choices',
      paragraphs: [
        'You can see and correct your details on your profile and choose which community e-mails you receive. You can also ask us for a copy of your data or for its deletion.',
      ],
    },
  ],
  contactPrompt: 'Questions about your data?',
  contactEmail: 'privacy@nestwick.com',
};

/** How Nestwick handles personal data; open to everyone. */
@Component({
  selector: 'app-privacy',
  imports: [LegalPageComponent],
  template: `<app-legal-page [document]="privacy" />`,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class PrivacyPage {
  protected readonly privacy = PRIVACY;
}
